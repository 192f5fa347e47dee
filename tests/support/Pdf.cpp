/*
 * Runs poppler's command-line tools through the shell and reshapes what they print. CommandOutput
 * collects a command's whole standard output, and the other three build on it or on std::system.
 * PdfPages splits the plain text at form feeds. PdfWords walks the -bbox markup with a running
 * page counter. PdfPageImage renders one page to a PNG beside the PDF and loads it.
 */
#include "support/Pdf.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace kirafu::test {

std::string CommandOutput(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    // The command's exit status is not looked at, so the result is only what it printed, possibly
    // nothing.
    pclose(pipe);
    return out;
}

std::vector<std::string> PdfPages(const std::string& pdf) {
    const std::string text = CommandOutput("pdftotext -enc UTF-8 '" + pdf + "' -");
    std::vector<std::string> pages;
    size_t start = 0;
    // Each page ends with a form feed, so text after the last one is not kept, and text without
    // any form feed gives no pages.
    for (size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    return pages;
}

std::vector<PdfWord> PdfWords(const std::string& pdf) {
    // Lines such as <word xMin="56.7" yMin="70.1" xMax="99.0" yMax="79.2">text</word>, each
    // page opened by <page ...>.
    const std::string html = CommandOutput("pdftotext -bbox -enc UTF-8 '" + pdf + "' -");
    std::vector<PdfWord> words;
    int page = 0;
    for (size_t pos = 0; pos < html.size();) {
        const size_t nextPage = html.find("<page ", pos);
        const size_t nextWord = html.find("<word ", pos);
        if (nextWord == std::string::npos) break;
        // A page tag ahead of the next word bumps the counter, so the first word lands on page 1.
        // An npos nextPage never wins, since npos is the largest size_t.
        if (nextPage < nextWord) {
            ++page;
            pos = nextPage + 1;
            continue;
        }
        // std::stod reads the digits after yMin=" and stops at the closing quote, so no end
        // position is needed.
        const size_t yMin = html.find("yMin=\"", nextWord) + 6;
        const size_t open = html.find('>', nextWord) + 1;
        const size_t close = html.find("</word>", open);
        words.push_back({page, std::stod(html.substr(yMin)), html.substr(open, close - open)});
        pos = close;
    }
    return words;
}

QImage PdfPageImage(const std::string& pdf, int page, int dpi) {
    const std::string prefix = pdf + "-page";
    const std::string p = std::to_string(page);
    // With -singlefile, pdftoppm writes prefix.png with no page number in the name. A run that
    // writes nothing leaves a null QImage.
    std::system(("pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " + p + " -l " + p +
                 " '" + pdf + "' '" + prefix + "'")
                    .c_str());
    return QImage(QString::fromStdString(prefix + ".png"));
}

}  // namespace kirafu::test
