#pragma once

#include <string>

namespace glowmere {

// The scene folder is the working folder: every path a scene file names is taken relative to it.
// A path can still lead out of it: an absolute path, one that climbs out with "..", or one that
// passes a symbolic link pointing elsewhere. Such files are read all the same, since stored scenes
// may share assets, but a scene from elsewhere could name any file the user may read, so the player
// says so and the checker warns.

// The file as one name, whatever way it was written: how readers recognise a file named again (a
// scene file among the files above it, an image or mesh file loaded before).
std::string sceneFileIdentity(const std::string& path);

// Where `path` leads when that lies outside the scene folder: the file's absolute path with every
// symbolic link followed (as far as the path exists; the rest is taken as written). Empty when the
// path stays inside the folder.
std::string whereOutsideSceneFolder(const std::string& path);

// Tells the debugger output (standard error) that the file `path` names lies outside the scene
// folder: one line per file for the whole run of the program, however often and however spelled
// the file is named. Nothing for a path inside the folder. Safe to call from any thread.
void noteFileOutsideSceneFolder(const std::string& path);

}  // namespace glowmere
