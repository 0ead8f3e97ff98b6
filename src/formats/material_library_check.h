#pragma once

#include <string>
#include <string_view>

namespace glowmere {

// Whether the importer's OBJ reader may read `text` as a material library. The reader stores a
// texture statement (map_Kd, bump, norm, disp, refl, ...) or an anisotropy value (a word beginning
// with "a") in the material begun by the last `newmtl`, and before the first one there is none to
// store it in: the import then writes through a null material and the process dies. Empty when the text is safe; otherwise why it is refused,
// with the line ("line 2: map_Kd comes before any newmtl"). Refused as well: text in UTF-16 or
// UTF-32 (with a byte order mark), which the reader converts before reading, so that its
// statements cannot be seen in the bytes. Everything after the first material is left to the
// reader. The rules are those of the reader's line handling: a statement starts a line, after
// spaces and tabs, except on the first line, where the reader skips an indented statement.
std::string whyMaterialLibraryRefused(std::string_view text);

}  // namespace glowmere
