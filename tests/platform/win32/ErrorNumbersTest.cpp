// Windows' error numbers and ntdll's status codes in the program's terms: the ones its messages
// and its decisions (a replace tried again, a pipe without a reader, a lock held) turn on.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/SystemError.h"
#include "platform/win32/ErrorNumbers.h"
#include "support/RowName.h"

namespace kirafu {
namespace {

using test::PrintTo;  // rows show by label

// One case of the number table: a Win32 error number and the Reason ErrorOfNumber must give it.
struct NumberRow {
    const char* label;
    // Held as uint32_t, the type of the ERROR_ constants, and cast to int only when compared with
    // the number kept in the SystemError.
    uint32_t number;
    Reason reason;
};

class ErrorNumberTest : public testing::TestWithParam<NumberRow> {};

TEST_P(ErrorNumberTest, GivesTheReason) {
    const SystemError error = ErrorOfNumber(GetParam().number);
    EXPECT_EQ(error.reason, GetParam().reason);
    // The number is kept only when there is a reason: ERROR_SUCCESS yields 0 with kNone, while
    // each failing row, even the one that falls to kOther, keeps its number as given.
    EXPECT_EQ(error.number, GetParam().reason == Reason::kNone ? 0 : int(GetParam().number));
}

// Several numbers share one reason: both not-found errors give kNotFound, both exists errors give
// kExists, and three pipe errors give kBrokenPipe; an unlisted number such as ERROR_INVALID_HANDLE
// gives kOther.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ErrorNumberTest,
    testing::Values(NumberRow{"Success", ERROR_SUCCESS, Reason::kNone},
                    NumberRow{"NoFile", ERROR_FILE_NOT_FOUND, Reason::kNotFound},
                    NumberRow{"NoFolder", ERROR_PATH_NOT_FOUND, Reason::kNotFound},
                    NumberRow{"Denied", ERROR_ACCESS_DENIED, Reason::kAccessDenied},
                    NumberRow{"DiskFull", ERROR_DISK_FULL, Reason::kNoSpace},
                    NumberRow{"WriteProtected", ERROR_WRITE_PROTECT, Reason::kReadOnly},
                    NumberRow{"DeviceFailed", ERROR_CRC, Reason::kIoError},
                    NumberRow{"NameTaken", ERROR_ALREADY_EXISTS, Reason::kExists},
                    NumberRow{"FileTaken", ERROR_FILE_EXISTS, Reason::kExists},
                    NumberRow{"NotAFolder", ERROR_DIRECTORY, Reason::kNotFolder},
                    NumberRow{"OtherVolume", ERROR_NOT_SAME_DEVICE, Reason::kOtherFilesystem},
                    NumberRow{"PathTooLong", ERROR_FILENAME_EXCED_RANGE, Reason::kNameTooLong},
                    NumberRow{"TooManyOpen", ERROR_TOO_MANY_OPEN_FILES, Reason::kTooManyOpen},
                    NumberRow{"SharingViolation", ERROR_SHARING_VIOLATION, Reason::kBusy},
                    NumberRow{"PipeClosing", ERROR_NO_DATA, Reason::kBrokenPipe},
                    NumberRow{"PipeEnded", ERROR_BROKEN_PIPE, Reason::kBrokenPipe},
                    NumberRow{"PipeNotConnected", ERROR_PIPE_NOT_CONNECTED, Reason::kBrokenPipe},
                    NumberRow{"Unsupported", ERROR_NOT_SUPPORTED, Reason::kUnsupported},
                    NumberRow{"AnythingElse", ERROR_INVALID_HANDLE, Reason::kOther}),
    test::RowName());

// An ntdll status and its Reason, held unsigned so the hex literals fit, then cast to int32_t,
// which makes codes with the high bit set, such as 0xC0000034, negative.
struct StatusRow {
    const char* label;
    uint32_t status;
    Reason reason;
};

class StatusTest : public testing::TestWithParam<StatusRow> {};

TEST_P(StatusTest, GivesTheReason) {
    // Statuses are checked for their reason only, not for the number kept with it.
    EXPECT_EQ(ErrorOfStatus(static_cast<int32_t>(GetParam().status)).reason, GetParam().reason);
}

// Statuses reach kIsFolder, which no error-number row gives, and a zero status gives kNone.
INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusTest,
    testing::Values(StatusRow{"Success", 0x00000000u, Reason::kNone},
                    StatusRow{"NoSuchName", 0xC0000034u, Reason::kNotFound},  // NAME_NOT_FOUND
                    StatusRow{"NoSuchPath", 0xC000003Au, Reason::kNotFound},  // PATH_NOT_FOUND
                    StatusRow{"NameTaken", 0xC0000035u, Reason::kExists},     // NAME_COLLISION
                    StatusRow{"NotAFolder", 0xC0000103u, Reason::kNotFolder},
                    StatusRow{"AFolder", 0xC00000BAu, Reason::kIsFolder},
                    StatusRow{"Denied", 0xC0000022u, Reason::kAccessDenied},
                    StatusRow{"SharingViolation", 0xC0000043u, Reason::kBusy}),
    test::RowName());

}  // namespace
}  // namespace kirafu
