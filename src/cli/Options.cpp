#include "cli/Options.h"

#include "platform/NameCodec.h"

namespace kirafu::cli {

const char* UsageText() {
    return "使い方: kirafu-cli [オプション] コマンド [引数]\n"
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
           "ドライブ表は環境変数 KIRAFU_DRIVES（例 C=/;D=/media/usb）で指定できる。\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    std::vector<std::string> words;
    for (const std::string& a : args) {
        if (a == "--standard") {
            o.standard = true;
        } else if (a == "--large") {
            o.standard = false;  // the default: kept for scripts that still pass it
        } else if (a == "--hide-lost") {
            o.hideLost = true;
        } else if (a == "--quiet" || a == "-q") {
            o.quiet = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--color" || a == "--color=always") {
            o.color = ColorMode::kAlways;
        } else if (a == "--color=auto") {
            o.color = ColorMode::kAuto;
        } else if (a == "--color=never") {
            o.color = ColorMode::kNever;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "不明なオプションです: " + HostToDisplayUtf8(a);
            return std::nullopt;
        } else {
            words.push_back(a);
        }
    }
    if (o.help || o.version) return o;
    if (words.empty()) {
        error = "コマンドがありません";
        return std::nullopt;
    }
    o.command = words[0];
    const bool takesDrive = o.command == "update" || o.command == "start";
    const bool takesFile = o.command == "show";
    if (!takesDrive && !takesFile && o.command != "drives") {
        error = "不明なコマンドです: " + HostToDisplayUtf8(o.command);
        return std::nullopt;
    }
    size_t maxWords = o.command == "drives" ? 1 : 2;
    if (words.size() > maxWords) {
        error = "引数が多すぎます: " + HostToDisplayUtf8(words[maxWords]);
        return std::nullopt;
    }
    if (words.size() == 2) o.argument = words[1];
    if (takesFile && !o.argument) {
        error = "show にはログファイルを指定してください";
        return std::nullopt;
    }
    return o;
}

}  // namespace kirafu::cli
