// Reading a PDF in tests through poppler's tools: its text page by page, the top of each word,
// its page count and a page as a picture.
#pragma once

#include <QImage>
#include <string>
#include <vector>

namespace kirafu::test {

// The standard output of a shell command.
std::string CommandOutput(const std::string& command);
// The text of each page (pdftotext, UTF-8).
std::vector<std::string> PdfPages(const std::string& pdf);

struct PdfWord {
    int page;          // from 1
    double top;        // points from the top of the page
    std::string text;  // UTF-8
};
// Every word with the top of its box (pdftotext -bbox).
std::vector<PdfWord> PdfWords(const std::string& pdf);
// One page rendered at `dpi` (pdftoppm).
QImage PdfPageImage(const std::string& pdf, int page, int dpi);

}  // namespace kirafu::test
