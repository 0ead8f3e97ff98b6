/*
 * Passes frames between one capture thread and several writer threads through a fixed pool of
 * buffers under one mutex. nextBuffer() takes a free index from the stack, submit() appends it to
 * the waiting ring, and each writer takes the ring's head, encodes it with its own encoder, writes
 * the file and pushes the index back as free. filling_ holds only one index, so nextBuffer() and
 * submit() must alternate on a single thread. After a failure the writers still empty the ring but
 * skip encoding.
 */
#include "png_writer.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "png_file.h"

namespace glowmere::capture {

namespace {

// Frames a writer may have waiting beyond the one it writes: enough to ride over a slow write.
constexpr int queuedPerWriter = 1;

}  // namespace

PngWriter::~PngWriter() {
  std::string ignored;
  finish(ignored);
}

int PngWriter::writersForThisMachine() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // For example, 12 cores give 6, clamped to 4; 1 core gives 0, raised to 1.
  return std::clamp(cores / 2, 1, 4);
}

bool PngWriter::start(const std::string& folder, uint32_t width, uint32_t height, int writers, std::string& error) {
  folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    error = "cannot open the folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  folderName_ = folder;
  writers = std::max(writers, 1);
  // A buffer for each writer's frame, one queued for each, and the one the capture fills.
  const int pool = writers * (1 + queuedPerWriter) + 1;
  jobs_.resize(static_cast<size_t>(pool));
  for (Job& job : jobs_) job.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  free_.reserve(jobs_.size());
  // The indices are pushed in reverse, so index 0 is handed out first.
  for (int i = pool - 1; i >= 0; --i) free_.push_back(i);
  waiting_.assign(jobs_.size(), -1);
  for (int i = 0; i < writers; ++i) encoders_.push_back(std::make_unique<PngEncoder>(width, height));

  // The writers leave SIGINT and SIGTERM to the capture's thread, whose blocking calls they are
  // meant to interrupt, and SIGPIPE to nobody.
  sigset_t blocked, previous;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGINT);
  sigaddset(&blocked, SIGTERM);
  sigaddset(&blocked, SIGPIPE);
  // New threads inherit the mask in force when they are created, so the signals are blocked only
  // around creating them and then restored for the caller.
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  for (int i = 0; i < writers; ++i) threads_.emplace_back([this, i] { writeFrames(*encoders_[static_cast<size_t>(i)]); });
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return true;
}

std::vector<uint8_t>* PngWriter::nextBuffer() {
  std::unique_lock lock(mutex_);
  // This also wakes on a failure and then returns null, even when a buffer is free.
  jobFree_.wait(lock, [this] { return !free_.empty() || failed_; });
  if (failed_) return nullptr;
  filling_ = free_.back();
  free_.pop_back();
  return &jobs_[static_cast<size_t>(filling_)].rgba;
}

void PngWriter::submit(long long number) {
  {
    std::lock_guard lock(mutex_);
    // Without a buffer from nextBuffer(), for example after it returned null, there is nothing to
    // hand over and the call does nothing.
    if (filling_ < 0) return;
    jobs_[static_cast<size_t>(filling_)].number = number;
    waiting_[(waitingStart_ + waitingCount_) % waiting_.size()] = filling_;
    ++waitingCount_;
    filling_ = -1;
  }
  jobWaiting_.notify_one();
}

bool PngWriter::failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

void PngWriter::writeFrames(PngEncoder& encoder) {
  char name[32];
  std::string error;
  for (;;) {
    int index;
    {
      std::unique_lock lock(mutex_);
      jobWaiting_.wait(lock, [this] { return waitingCount_ > 0 || closing_; });
      // A writer returns only when closing is set and the ring is empty, so every frame submitted
      // before finish() still reaches a writer.
      if (waitingCount_ == 0) return;
      index = waiting_[waitingStart_];
      waitingStart_ = (waitingStart_ + 1) % waiting_.size();
      --waitingCount_;
    }
    Job& job = jobs_[static_cast<size_t>(index)];
    bool written = true;
    // The lock above has been released, so this call can take the mutex again.
    if (!failed()) {
      std::snprintf(name, sizeof name, "frame_%06lld.png", job.number);
      const std::span<const uint8_t> file = encoder.encode(job.rgba);
      if (file.empty()) {
        error = "cannot encode the frame " + std::string(name);
        written = false;
      } else {
        written = writeWholeFile(folder_, name, file, folderName_, error);
      }
    }
    {
      std::lock_guard lock(mutex_);
      if (!written && !failed_) {
        failed_ = true;
        error_ = error;
      }
      free_.push_back(index);
    }
    jobFree_.notify_all();
  }
}

bool PngWriter::finish(std::string& error) {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  jobWaiting_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
  if (folder_ >= 0) {
    ::close(folder_);
    folder_ = -1;
  }
  // failed_ is read without the lock, but all writers have been joined, so none can still change
  // it.
  if (failed_) error = error_;
  return !failed_;
}

}  // namespace glowmere::capture
