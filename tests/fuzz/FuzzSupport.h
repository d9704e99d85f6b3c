#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Node;

// What every fuzz target shares. Targets run many inputs in one process, so each input starts from
// the same state: the engine is prepared once, and files are written afresh per input.
namespace fuzz {

std::string asString(const uint8_t* data, size_t size);

// A folder of this process's own under the temporary directory, removed at exit.
const std::string& scratchDir();

// Writes bytes under the scratch folder (parents made) and returns the full path.
std::string writeScratchFile(const std::string& relativePath, const std::string& bytes);
std::string readScratchFile(const std::string& relativePath);

// Headless director of 800 x 480 on the simulated clock; the built resources are the resource root
// and the scratch folder the writable one. Safe to call for every input.
void prepareEngine();

// Makes a copy of the built resource folder (e.g. "data") under the scratch folder, once, and makes
// the scratch copy the resource root, so an input can replace one file of it.
void useScratchResources(const std::string& folder);
void writeScratchResource(const std::string& relativePath, const std::string& bytes);
// Puts the built file back in place of what writeScratchResource wrote.
void restoreScratchResource(const std::string& relativePath);

// One frame of root (in a scene of its own) drawn on an off-screen renderer, then the frame's
// autoreleased objects let go.
void drawOnce(Node* root);

// Ends the run as a crash: an input broke a promise the code makes (a round trip that changed).
[[noreturn]] void fail(const char* what);

}  // namespace fuzz
