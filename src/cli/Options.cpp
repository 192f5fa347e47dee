/*
 * Turns the argument list into Options in two passes: the loop sorts each word into a flag or a
 * command word, and the checks after it test the command words. Any word starting with '-' that is
 * not a known flag stops parsing at once. A lone "-" counts as a command word. When a flag repeats
 * or flags conflict, the last one wins: "--standard --large" leaves standard false.
 */
#include "cli/Options.h"

#include "platform/NameCodec.h"

namespace kirafu::cli {

const char* UsageText(const Wording& words) {
    return words.usage;
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error,
                                    const Wording& words) {
    Options o;
    std::vector<std::string> commandWords;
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
            error = Fill(words.unknownOption, {HostToDisplayUtf8(a)});
            return std::nullopt;
        } else {
            commandWords.push_back(a);
        }
    }
    // --help or --version skips every command check, so "kirafu-cli foo --help" succeeds without
    // looking at "foo".
    if (o.help || o.version) return o;
    if (commandWords.empty()) {
        error = words.noCommand;
        return std::nullopt;
    }
    o.command = commandWords[0];
    const bool takesDrive = o.command == "update" || o.command == "start";
    const bool takesFile = o.command == "show";
    if (!takesDrive && !takesFile && o.command != "drives") {
        error = Fill(words.unknownCommand, {HostToDisplayUtf8(o.command)});
        return std::nullopt;
    }
    // drives takes no second word; update, start and show take at most one. "show a b" fails and
    // names "b", the first word too many.
    size_t maxWords = o.command == "drives" ? 1 : 2;
    if (commandWords.size() > maxWords) {
        error = Fill(words.tooManyArguments, {HostToDisplayUtf8(commandWords[maxWords])});
        return std::nullopt;
    }
    if (commandWords.size() == 2) o.argument = commandWords[1];
    // update and start may leave argument empty; only show insists on a log.
    if (takesFile && !o.argument) {
        error = words.showNeedsLog;
        return std::nullopt;
    }
    return o;
}

}  // namespace kirafu::cli
