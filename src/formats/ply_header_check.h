#pragma once

#include <string>
#include <string_view>

namespace glowmere {

// Whether the importer's PLY reader may read `text`. The reader reads header lines until one that
// begins with `end_header`, and at the end of a file without one it never stops: a PLY file cut
// short in its header makes the import hang. Empty when a line begins with `end_header` (after
// spaces or tabs, ended by a line end, a space or a tab, or by the end of the file); otherwise why
// the file is refused. Only a line feed counts as the end of a line here: the reader also takes
// some carriage returns for one, but not every one ("\n\rend_header" hangs), so a file whose lines
// end with carriage returns alone is refused.
std::string whyPlyHeaderRefused(std::string_view text);

}  // namespace glowmere
