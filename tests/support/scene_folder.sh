# Sourced by script tests: scene working folders laid out as the program finds its data folder.

scene_folder_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# prepare_working_folder <fixture folder> [<folder>]: copies the fixture into a working folder for
# the program (by default "run" in $work_dir), with the shader files and the generated textures
# beside it as in the demo, and prints its path.
prepare_working_folder() {
  local folder="${2:-$work_dir/run}"
  mkdir -p "$folder/textures"
  cp -r "$1/." "$folder/"
  for file in "$scene_folder_root"/shaders/*.fx; do ln -s "$file" "$folder/"; done
  for file in "$scene_folder_root"/demo/textures/*.png; do ln -sf "$file" "$folder/textures/"; done
  echo "$folder"
}
