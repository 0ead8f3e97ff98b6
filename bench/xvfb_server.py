"""A private Xvfb server for the benchmark scripts."""
import os
import subprocess


def start_xvfb(log, screen="2048x2048x24"):
    """Starts Xvfb on a free display, writing its messages to `log`; returns the server process
    and the DISPLAY value."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=log, stderr=log)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        raise SystemExit("Xvfb did not start")
    return server, ":" + number
