/*
 * Holds the text files of a new scene as raw string literals and pairs each with its path. The
 * texts name one another and the other generated files. root.txt's child lines name the eye,
 * ground, shape and light files, and each of those names its spec file with a SPEC line. The specs
 * name meshes/ground.obj and meshes/shape.obj from sceneMeshes, and soundcolor.txt names
 * sound/music.wav from musicFile. Renaming a path on one side means renaming it on the other.
 */
#include "scene_texts.h"

namespace glowmere::newscene {

namespace {

// Each literal starts right after R"( with its "#" line, so the comment is the file's first line,
// and each ends with a newline before )".
constexpr const char* root =
    R"(# scene/root.txt: the root of the scene tree; each child line names one node's scene file.
child scene/eye.txt
child scene/ground.txt
child scene/shape.txt
child scene/light.txt
)";

constexpr const char* eye =
    R"(# scene/eye.txt: the camera, which sways from left to right and back every 8 seconds, looking at the shape.
SPEC EYE scene/eye_spec.txt
CameraMatrix
pos J 0 -4 3 -7
pos I 4 4 4.5 -7
pos I 4 -4 3 -7
at J 0 0 0.8 0
up J 0 0 1 0
)";

constexpr const char* eyeSpec =
    R"(# scene/eye_spec.txt: the camera's vertical field of view, in units of pi radians (0.25 is 45 degrees).
s J 0 0.25
)";

constexpr const char* ground =
    R"(# scene/ground.txt: the ground, a flat square at height 0.
SPEC NODE scene/ground_spec.txt
)";

constexpr const char* groundSpec =
    R"(# scene/ground_spec.txt: the ground's mesh and material (x glow, y diffuse, z shine, w gloss), not tinted by the sound colour.
mesh meshes/ground.obj
soundColor F
var material
s J 0 0 0.5 0 1
)";

constexpr const char* shape =
    R"(# scene/shape.txt: the shape, turning once around y every 8 seconds above the ground and swelling on the beat.
SPEC NODE scene/shape_spec.txt
t J 0 0 1 0
ry J 0 0
ry I 8 2
scale J 0 0.8
scale SO 0.5
)";

constexpr const char* shapeSpec =
    R"(# scene/shape_spec.txt: the shape's mesh and a dim material, so that it glows in the sound colour (general/soundcolor.txt).
mesh meshes/shape.obj
var material
s J 0 0 0.3 0 1
)";

constexpr const char* light =
    R"(# scene/light.txt: the spot light, above and in front of the shape, turned down towards it (rx 0.3 pi).
SPEC LIGHT scene/light_spec.txt
t J 0 0 5 -4
rx J 0 0.3
)";

constexpr const char* lightSpec =
    R"(# scene/light_spec.txt: the spot light's shadow map size, cone angle (pi radians) and warm colour.
w 512
h 512
var angle
s J 0 0.3
var color
s J 0 0.9 0.75 0.55 1
)";

// The mp3 line names the WAV file that musicFile writes at sound/music.wav.
constexpr const char* soundColor =
    R"(# general/soundcolor.txt: the music, and the sound colour (r g b a) that tints the shape; SO adds the loudness to a.
mp3 sound/music.wav
s J 0 0.2 0.5 1 0.5
s I 4 1 0.4 0.1 0.5
s I 4 0.2 0.5 1 0.5
s SO 0 0 0 1
)";

}  // namespace

// The paths are relative to DIR; writeSceneFiles joins them to it and makes scene/ and general/ as
// needed. This order is only the order in which the files are written.
std::vector<SceneFile> sceneTexts() {
  return {
      {"scene/root.txt", root},
      {"scene/eye.txt", eye},
      {"scene/eye_spec.txt", eyeSpec},
      {"scene/ground.txt", ground},
      {"scene/ground_spec.txt", groundSpec},
      {"scene/shape.txt", shape},
      {"scene/shape_spec.txt", shapeSpec},
      {"scene/light.txt", light},
      {"scene/light_spec.txt", lightSpec},
      {"general/soundcolor.txt", soundColor},
  };
}

}  // namespace glowmere::newscene
