# Debian packages the project needs, sourced by the other scripts.

# To build and run the program.
run_packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev
  libsdl2-mixer-dev
  libepoxy-dev libegl-dev libgl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  glslang-dev glslang-tools spirv-cross libspirv-cross-c-shared-dev libstb-dev
  nlohmann-json3-dev
  libcli11-dev
  ffmpeg  # glowmere-capture --video encodes through the ffmpeg program
  zlib1g-dev  # glowmere-capture deflates its PNG files with zlib
  libassimp-dev
  xfonts-base  # SDL's X11 message boxes draw their text with the X core fonts
)

# Additionally, to build and run the tests (GoogleTest, the X server and the tools the
# end-to-end tests drive the program with, Mesa's software renderer, clang's libFuzzer).
test_packages=(
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick python3 python3-xlib
  python3-matplotlib  # tools/loudness_curve/plot_loudness.py draws the loudness plot of the guide
  libgl1-mesa-dri libegl-mesa0 mesa-utils
  lame
  clang libclang-rt-14-dev
  glslang-tools spirv-cross
  dpkg-dev file  # cpack's Debian package: dpkg-shlibdeps finds the libraries the programs link
  man-db groff-base desktop-file-utils  # the manual pages under man, the desktop entry's validator
)

# install_packages <package>...: installs those that are missing; silent when none is.
install_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
