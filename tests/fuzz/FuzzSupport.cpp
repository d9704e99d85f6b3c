/*
 * Gives the fuzz targets one scratch folder, one off-screen renderer and one prepared engine, set
 * up on first use and kept for the whole process. Save files go straight into the scratch folder,
 * while resources go into its "res/" subfolder, a copy in which a target may replace files. Call
 * prepareEngine before useScratchResources: its first call points the resource root at the built
 * files and would undo the switch to the copy.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace fuzz {

namespace {
// Removes the scratch folder when the process ends normally (libFuzzer exits through exit()).
struct ScratchFolder {
    // Ends in a slash, so callers append relative names to it directly.
    std::string path;
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hordefire-fuzz-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so pattern holds the real folder name from here
        // on.
        if (!mkdtemp(pattern.data())) {
            std::perror("hordefire fuzz: cannot make a scratch folder");
            std::abort();
        }
        path = pattern + "/";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

Renderer* offscreenRenderer() {
    // Built at the first draw and then reused; drawOnce skips the drawing when the pointer is
    // null.
    static std::unique_ptr<Renderer> renderer(Renderer::createOffscreen(800, 480));
    return renderer.get();
}
}  // namespace

std::string asString(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

const std::string& scratchDir() {
    // Destroyed at normal exit only: fail() ends in abort, which runs no destructors, so the
    // folder then stays on disk.
    static ScratchFolder folder;
    return folder.path;
}

std::string writeScratchFile(const std::string& relativePath, const std::string& bytes) {
    const std::filesystem::path path = scratchDir() + relativePath;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    // The unnamed stream closes at the end of this statement, so the bytes can be read back at
    // once; trunc drops the tail of a longer earlier input.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path.string();
}

std::string readScratchFile(const std::string& relativePath) {
    std::ifstream file(scratchDir() + relativePath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void prepareEngine() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    Director* director = Director::getInstance();
    director->setFrameSize(Size(800, 480));
    director->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
    Clock::getInstance()->useSimulatedTime(true);
    FileUtils::getInstance()->setResourceRoot(HORDEFIRE_FUZZ_RES_DIR);
    FileUtils::getInstance()->setWritablePath(scratchDir());
}

void useScratchResources(const std::string& folder) {
    static std::set<std::string> copied;
    // insert reports true only for a folder not seen before, so later inputs skip the copy and
    // just set the root.
    if (copied.insert(folder).second) {
        std::error_code error;
        std::filesystem::create_directories(scratchDir() + "res/" + folder, error);
        std::filesystem::copy(std::string(HORDEFIRE_FUZZ_RES_DIR) + "/" + folder, scratchDir() + "res/" + folder,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                              error);
        // The copy sets error anew, so a failed create_directories shows here only if the copy
        // fails too.
        if (error) fail("cannot copy the built resources");
    }
    FileUtils::getInstance()->setResourceRoot(scratchDir() + "res");
}

void writeScratchResource(const std::string& relativePath, const std::string& bytes) {
    writeScratchFile("res/" + relativePath, bytes);
}

void restoreScratchResource(const std::string& relativePath) {
    std::error_code error;
    std::filesystem::copy_file(std::string(HORDEFIRE_FUZZ_RES_DIR) + "/" + relativePath,
                               scratchDir() + "res/" + relativePath,
                               std::filesystem::copy_options::overwrite_existing, error);
}

void drawOnce(Node* root) {
    Scene* scene = Scene::create();
    scene->addChild(root);
    if (Renderer* renderer = offscreenRenderer()) renderer->drawFrame(scene);
    AutoreleasePool::getInstance()->clear();
}

void fail(const char* what) {
    std::fprintf(stderr, "hordefire fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzz
