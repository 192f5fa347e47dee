/*
 * Holds the program's own texts in two fixed tables, Japanese and English, and a pointer to the
 * one in use. SpeakIn points it at the table WordingOf picks, and Words reads it, so each message
 * made after SpeakIn is in that language. Fill puts values into the {} of a text in order, and
 * FileCount picks the one-file or many-files pattern by the count.
 */
#include "cli/Wording.h"

namespace kirafu::cli {
namespace {

// Designated initializers must name the members in the order Wording declares them. A member left
// out would be a null pointer, so each table sets all sixteen.
const Wording kJapanese{
    .usage =
        "使い方: kirafu-cli [オプション] コマンド [引数]\n"
        "\n"
        "コマンド:\n"
        "  drives          ドライブ表（ドライブ文字とフォルダー）を表示する\n"
        "  update [DRIVE]  DRIVE を調査して基準ファイルを作り直す（更新）\n"
        "  start [DRIVE]   DRIVE を調査して前回の基準と比べ、結果を表示してログに書く\n"
        "  show LOGFILE    過去の結果ログを表示する\n"
        "DRIVE は C や c: のようなドライブ文字（小文字は大文字として扱う）。\n"
        "省略すると現在のフォルダーのドライブ。\n"
        "\n"
        "オプション:\n"
        "  --standard             標準の表の大きさを使う（3万ファイル、2万変更、1万表示行、\n"
        "                         一つのフォルダーにつき50フォルダーまで）\n"
        "  --large                既定の大きさ（1000万ファイル、一つのフォルダーにつき10万\n"
        "                         フォルダーまで）を使う。既定なので省略できる\n"
        "  --color=auto|always|never  変更の種類ごとに色を付ける（既定 auto）\n"
        "  --hide-lost            上書きにより失われたファイル（!）を表示しない\n"
        "  --json                 start と show: 結果を一つの JSON 文書として出力する\n"
        "  --quiet, -q            進行状況と、調査できなかったフォルダーの報告を出さない\n"
        "  --help                 この説明を表示する\n"
        "  --version              版数を表示する\n"
        "\n"
        "終了コード: 0 成功（start ではデータフォルダー \\Kirafu\\ の外に変更なし）、\n"
        "            1 start でデータフォルダーの外に変更あり、2 エラー\n"
        "ドライブ表は環境変数 KIRAFU_DRIVES（例 C=/;D=/media/usb）で指定できる。\n",
    .unknownOption = "不明なオプションです: {}",
    .noCommand = "コマンドがありません",
    .unknownCommand = "不明なコマンドです: {}",
    .tooManyArguments = "引数が多すぎます: {}",
    .showNeedsLog = "show にはログファイルを指定してください",
    .jsonNeedsStartOrShow = "--json は start と show に付けてください",
    .notADriveLetter = "ドライブは C や d: のように指定してください: {}",
    .currentFolderOffTheDrives = "現在のフォルダーはドライブ表のどのドライブにもありません",
    .fileOffTheDrives = "ドライブ表のどのドライブにもないファイルです: {}",
    .cannotWriteOutput = "標準出力に書き込めません（{}）",
    .baselineUpdated = "基準ファイル {} を更新しました（{}）",
    .oneFile = "{} ファイル",
    .files = "{} ファイル",
    .surveying = "調査中",
    .comparing = "比較中",
};

// Has the same members as the Japanese table. The help here ends with an extra paragraph on the
// locale. The one-file and many-files patterns differ here, where the Japanese ones are the same.
const Wording kEnglish{
    .usage =
        "Usage: kirafu-cli [options] command [argument]\n"
        "\n"
        "Commands:\n"
        "  drives          show the drive table (drive letters and their folders)\n"
        "  update [DRIVE]  survey DRIVE and make its baseline file anew (Update)\n"
        "  start [DRIVE]   survey DRIVE, compare it with its baseline, show the result\n"
        "                  and write it to a result log\n"
        "  show LOGFILE    show an earlier result log\n"
        "DRIVE is a drive letter such as C or c: (lower case is taken as upper case);\n"
        "without it, the drive of the current folder.\n"
        "\n"
        "Options:\n"
        "  --standard             use the standard table sizes (30,000 files, 20,000\n"
        "                         changes, 10,000 display lines, 50 folders in a folder)\n"
        "  --large                use the default sizes (10 million files, 100,000\n"
        "                         folders in a folder); the default, so it may be left out\n"
        "  --color=auto|always|never  colour the lines by their change (default auto)\n"
        "  --hide-lost            leave out the files lost by an overwrite (!)\n"
        "  --json                 start and show: write the result as one JSON document\n"
        "  --quiet, -q            no progress, and no report of folders not surveyed\n"
        "  --help                 show this help\n"
        "  --version              show the version\n"
        "\n"
        "Exit codes: 0 success (for start: no change outside the data folder \\Kirafu\\),\n"
        "            1 start found changes outside the data folder, 2 error\n"
        "The drive table may be given in the variable KIRAFU_DRIVES (as C=/;D=/media/usb).\n"
        "Under a Japanese locale (LANG=ja_JP.UTF-8) kirafu-cli speaks Japanese; the result\n"
        "tree, the result log and the system's messages are Japanese under any locale.\n",
    .unknownOption = "unknown option: {}",
    .noCommand = "no command given",
    .unknownCommand = "unknown command: {}",
    .tooManyArguments = "too many arguments: {}",
    .showNeedsLog = "show needs a log file",
    .jsonNeedsStartOrShow = "--json goes with start and show only",
    .notADriveLetter = "not a drive letter (such as C or d:): {}",
    .currentFolderOffTheDrives = "the current folder is on no drive of the drive table",
    .fileOffTheDrives = "the file is on no drive of the drive table: {}",
    .cannotWriteOutput = "cannot write to standard output ({})",
    .baselineUpdated = "updated the baseline file {} ({})",
    .oneFile = "{} file",
    .files = "{} files",
    .surveying = "Surveying",
    .comparing = "Comparing",
};

// Starts at the Japanese table, so Words gives Japanese until SpeakIn is called. It only ever
// points at one of the two tables above, which live for the whole program.
const Wording* spoken = &kJapanese;

}  // namespace

const Wording& WordingOf(Language language) {
    // Any language other than Japanese gets the English table.
    return language == Language::kJapanese ? kJapanese : kEnglish;
}

const Wording& Words() {
    return *spoken;
}

void SpeakIn(Language language) {
    // A reference returned earlier by Words keeps pointing at the old table; only later calls see
    // the change.
    spoken = &WordingOf(language);
}

// Copies the pattern one character at a time. At each {} it appends the next value and skips the
// closing brace. Once the values run out, any further {} is copied as it stands, and values beyond
// the last {} are dropped: Fill("{} of {}", {"3"}) gives "3 of {}".
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    const std::string_view* value = values.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // substr at the last character yields only one character, so a lone { at the end never
        // matches and is copied.
        if (pattern.substr(i, 2) == "{}" && value != values.end()) {
            text += *value++;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string FileCount(int64_t count, const Wording& words) {
    // The count picks the pattern: 1 gives "1 file", while 0, 12 or -1 take the many-files
    // pattern, as "12 files".
    return Fill(count == 1 ? words.oneFile : words.files, {std::to_string(count)});
}

}  // namespace kirafu::cli
