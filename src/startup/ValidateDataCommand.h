#pragma once

#include <string>

// `hordefire validate-data [--res DIR]`: checks every table and cross-reference of the resource tree
// (the built resources beside the binary when resDir is empty). Prints the first faults and returns
// 1, or returns 0 when everything checks out.
int runValidateData(const std::string& resDir);
