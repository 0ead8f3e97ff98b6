#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "png_encoder.h"

namespace glowmere::capture {

// Writes the drawn frames as PNG files frame_NNNNNN.png into a folder on threads of their own,
// while the next frames render. The frames wait in a fixed pool of picture buffers: the capture
// fills a free one and hands it over; when all are taken it waits for the writers, so that the
// queue stays bounded. Every buffer, encoder and name is made when the writer starts: handing over
// and writing a frame allocate nothing.
//
// A failed write ends the writing: the writers drop the frames still waiting, failed() turns true,
// and finish() returns the message naming the file.
class PngWriter {
 public:
  PngWriter() = default;
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // Opens the folder `folder` and starts `writers` threads (at least one) for pictures of width x
  // height pixels. False, with the reason in `error`, when the folder cannot be opened.
  bool start(const std::string& folder, uint32_t width, uint32_t height, int writers, std::string& error);
  // A free picture buffer of width x height x 4 bytes for the next frame, waiting until one is
  // free; null once a write has failed.
  std::vector<uint8_t>* nextBuffer();
  // Hands the buffer nextBuffer() gave over to be written as frame `number`.
  void submit(long long number);
  bool failed() const;
  // Writes the frames handed over, ends the threads and closes the folder. False, with the first
  // failure in `error`, when a frame could not be written.
  bool finish(std::string& error);

  // The number of writers for this machine: half its cores, one to four; the other half renders.
  static int writersForThisMachine();

 private:
  struct Job {
    long long number = 0;
    std::vector<uint8_t> rgba;
  };
  void writeFrames(PngEncoder& encoder);

  std::string folderName_;
  int folder_ = -1;
  std::vector<Job> jobs_;
  std::vector<int> free_;       // indices of free jobs; a stack
  std::vector<int> waiting_;    // indices of jobs to write; a ring
  size_t waitingStart_ = 0;
  size_t waitingCount_ = 0;
  int filling_ = -1;            // the job the capture fills
  std::vector<std::unique_ptr<PngEncoder>> encoders_;
  std::vector<std::thread> threads_;
  mutable std::mutex mutex_;
  std::condition_variable jobWaiting_;
  std::condition_variable jobFree_;
  bool closing_ = false;
  bool failed_ = false;
  std::string error_;
};

}  // namespace glowmere::capture
