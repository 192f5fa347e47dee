/*
 * Turns a SystemError into Shift-JIS reason text, and builds and throws the Failure that names a
 * drive path, a verb phrase and that reason.
 */
#include "platform/Error.h"

#include "platform/NameCodec.h"

namespace kirafu {

std::string ReasonText(const SystemError& error) {
    // Every Reason is listed. Those without words of their own break out to the numbered text
    // below.
    switch (error.reason) {
        case Reason::kNotFound:
            return Sjis("ファイルまたはフォルダーがありません");
        case Reason::kAccessDenied:
            return Sjis("アクセスが拒否されました");
        case Reason::kNoSpace:
            return Sjis("ディスクの空きがありません");
        case Reason::kQuotaExceeded:
            return Sjis("ディスクの割り当てを超えました");
        case Reason::kReadOnly:
            return Sjis("書き込み禁止のドライブです");
        case Reason::kIoError:
            return Sjis("入出力エラーです");
        case Reason::kLink:
            return Sjis("シンボリックリンクです");
        case Reason::kIsFolder:
            return Sjis("フォルダーです");
        case Reason::kNotFolder:
            return Sjis("フォルダーではありません");
        case Reason::kOtherFilesystem:
            return Sjis("別のファイルシステムです");
        case Reason::kExists:
            return Sjis("同じ名前がすでにあります");
        case Reason::kNameTooLong:
            return Sjis("名前が長すぎます");
        case Reason::kTooLarge:
            return Sjis("ファイルが大きすぎます");
        case Reason::kTooManyOpen:
            return Sjis("開いているファイルが多すぎます");
        case Reason::kNone:
        case Reason::kBusy:
        case Reason::kUnsupported:
        case Reason::kBrokenPipe:
        case Reason::kOther:
            break;
    }
    // Reasons the messages have no words for: the system's number.
    return Sjis("エラー番号 ") + std::to_string(error.number);
}

// doing is appended as it is, so the caller passes it in Shift-JIS. The finished text becomes the
// Failure, and nothing is returned.
void ThrowFileFailure(std::string_view drivePath, std::string_view doing,
                      const SystemError& error) {
    std::string text(drivePath);
    text += Sjis(" を");
    text += doing;
    text += Sjis("できません（");
    text += ReasonText(error);
    text += Sjis("）。");
    throw Failure(std::move(text));
}

}  // namespace kirafu
