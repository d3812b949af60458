// PNG screenshots through stb_image_write (its implementation lives in this file only).
#include "engine/render/png_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::string Failed(const std::string& path, const char* what, int error) {
    return path + ": " + what + " (" + std::strerror(error) + ")";
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes all of `bytes`, through short writes and interruptions; false with errno set.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return path + ": no picture to write (" + std::to_string(width) + "x" + std::to_string(height) + ", " +
               std::to_string(rgba.size()) + " bytes)";
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4))
        return path + ": the picture could not be encoded as a PNG";

    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) return path + ": is a folder, not a file";
    // A device or a pipe is written in place; it is never replaced or removed.
    const bool inPlace = exists && !S_ISREG(info.st_mode);
    // A file is written beside its place and renamed into it once whole, so a failed
    // write leaves the picture that was there (or none), never a cut-off one.
    const std::string target = inPlace ? path : path + ".partial";
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failed(path, "cannot be opened for writing", errno);
    std::string failure;
    if (!WriteAll(fd, png)) failure = Failed(path, "was cut short", errno);
    // Some file systems only report a full disk when the file is closed.
    if (::close(fd) != 0 && failure.empty()) failure = Failed(path, "was cut short", errno);
    if (inPlace) return failure;
    if (failure.empty() && ::rename(target.c_str(), path.c_str()) != 0)
        failure = Failed(path, "cannot take the written picture", errno);
    if (!failure.empty()) ::unlink(target.c_str());
    return failure;
}

std::string PngPathProblem(const std::string& path) {
    if (path.empty()) return "no file named for the screenshot";
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return path + ": is a folder, not a file";
        // Non-blocking, so a named pipe with no reader cannot hold the run.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return Failed(path, "cannot be written", errno);
        ::close(fd);
        return {};
    }
    const std::string folder = FolderOf(path);
    std::string scratch = folder + "/.swarmbreak-shot-XXXXXX";
    const int fd = ::mkstemp(scratch.data());
    if (fd < 0) return Failed(path, ("its folder " + folder + " takes no new file").c_str(), errno);
    ::close(fd);
    ::unlink(scratch.c_str());
    return {};
}

}  // namespace engine
