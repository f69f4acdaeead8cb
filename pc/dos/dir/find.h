// The search for files behind findfirst and findnext.
#pragma once

struct ffblk;

namespace ksdos {

// Start the search that pathname names, with the attributes attrib, and
// fill block with its first file: 0, or -1 with errno ENOENT.
int find_first(const char *pathname, ffblk *block, int attrib);

// Go on with the search that block holds: 0, or -1 with errno ENOENT.
int find_next(ffblk *block);

} // namespace ksdos
