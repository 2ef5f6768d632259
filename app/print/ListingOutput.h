#pragma once

#include <string>

namespace Sorvane {

// Whether the file at path is a listing this program wrote: the document
// library names itself in the head of every file it writes, before any text.
// A file that cannot be read, or any other file, is not one.
bool IsOwnListing(const std::string &path);

// The viewer keeps a file it shows open under its name and only raises its
// window when asked to show that name again: a listing shown once in this
// run of the program goes under a new name the next time.
bool ShownInViewer(const std::string &path);
void NoteShownInViewer(const std::string &path);

} // namespace Sorvane
