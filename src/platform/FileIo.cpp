/*
 * Holds the FileIo every call uses: the backend's own, unless a test installs another.
 */
#include "platform/FileIo.h"

namespace kirafu {
namespace {

FileIo gBackendIo;
FileIo* gIo = &gBackendIo;

}  // namespace

FileIo& TheFileIo() {
    return *gIo;
}

void SetFileIo(FileIo* io) {
    gIo = io ? io : &gBackendIo;
}

}  // namespace kirafu
