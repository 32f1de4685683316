#pragma once

#include <string>

// Whether two names given for two files reach one file: the same name once
// "." and ".." and the folders' links are resolved, a link under one name
// that leads to the other (also where nothing is yet), or one file under
// two names.
bool SameFile(const std::string& a, const std::string& b);
