// Benchmarks of the window, on Qt's offscreen platform (unless the environment names another),
// with the working tables the shipped programs make by default (Capacities::Default()).
//
//   window-bench start [--files N] [--runs R]
//       Start in the window (from the click to the end of the handler) against kirafu-cli start
//       on the same drive, 1% added, deleted and overwritten, alternately in one run
//   window-bench draw [--runs R]
//       the result screen redrawn at every step of a scroll bar dragged through 10,000 display
//       lines: the median and 90th percentile of one redraw, with and without lost files hidden
//   window-bench print [--runs R]
//       10,000 display lines printed to a PDF file, against QPrinter alone drawing the same texts
//       at the same places in the same colours on as many pages
//   window-bench pastlog [--runs R]
//       a 10,000-line result log loaded through the past-log command and shown
#include <unistd.h>

#include <QApplication>
#include <QPrinter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTools.h"
#include "FixtureTree.h"
#include "platform/DriveTable.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtPrinter.h"
#include "present/Printing.h"
#include "present/ResultTree.h"
#include "tables/WorkingTables.h"
#include "window/qt/QtForm1.h"

namespace fs = std::filesystem;
using Stopwatch = std::chrono::steady_clock;
using namespace kirafu;
using namespace kirafu::bench;

namespace {

double Seconds(Stopwatch::duration d) {
    return std::chrono::duration<double>(d).count();
}

class SilentMessages final : public MessageBox {
  public:
    void Show(std::string_view) override { ++shown; }
    int shown = 0;
};

int StartBench(int files, int runs) {
    const std::string root =
        (fs::temp_directory_path() / ("kirafu-window-bench-" + std::to_string(getpid()))).string();
    fs::create_directories(root);
    setenv("KIRAFU_DRIVES", ("B=" + root).c_str(), 1);
    SetDrives(DriveTable::FromSetting("B=" + root));
    const int n = files / 100;
    Changes changes{n, n, n, false};
    Fixture fixture = MakeFixture(files - 1);  // the baseline is the drive's last file
    WriteFixture(root, fixture);
    const std::vector<std::string> cli{KIRAFU_CLI, "start", "B"};
    if (Spawn({KIRAFU_CLI, "update", "B"}).status != 0) return 1;
    ApplyChanges(root, fixture, changes);
    std::printf("fixture: %d files, then %d added, %d deleted, %d overwritten\n", files, n, n, n);

    CreateWorkingTables(Capacities::Default());
    SystemClock clock;
    SilentMessages messages;
    QtForm1 form(clock, FormDialogs{&messages});
    TheTables().DriveLetter = "B";
    Spawn(cli);  // warm the cache
    form.Button1->click();
    RemoveLogs(root);
    std::vector<double> window, command;
    for (int r = 0; r < runs; ++r) {
        Run run = Spawn(cli);
        if (run.status != 1) {
            std::fprintf(stderr, "kirafu-cli start exited %d\n", run.status);
            return 1;
        }
        command.push_back(run.seconds);
        RemoveLogs(root);
        auto t0 = Stopwatch::now();
        form.Button1->click();
        window.push_back(Seconds(Stopwatch::now() - t0));
        RemoveLogs(root);
    }
    if (messages.shown > 0) {
        std::fprintf(stderr, "the window's Start failed\n");
        return 1;
    }
    std::printf(
        "Start in the window %8.3f s   kirafu-cli start %8.3f s   ratio %5.2f   (%d display "
        "lines, %d progress repaints a Start)\n",
        Median(window), Median(command), Median(window) / Median(command), TheTables().ListCount,
        form.Progress().repaints() / (runs + 1));
    fs::remove_all(root);
    return 0;
}

constexpr int32_t kLongResultLines = 10000;

// A result of 10,000 display lines: 333 folders of 29 files, every mark, then added files.
void MakeLongResult() {
    WorkingTables& t = TheTables();
    const char marks[] = {'+', '-', '*', '!'};
    int32_t n = 0;
    for (int folder = 0; folder < 333; ++folder) {
        for (int file = 0; file < 29; ++file) {
            char name[96];
            std::snprintf(name, sizeof name,
                          "B:\\proj%03d\\\x83\x74\x83\x40\x83\x43\x83\x8B%02d.dat . . . %d KB "
                          "2026/12/01 10:00:00",
                          folder, file, 100 + file);  // ファイル
            t.ResultList[static_cast<size_t>(n++)] = std::string(name) + marks[(folder + file) % 4];
        }
    }
    t.ResultCount = n;
    t.HeadedParts[0].clear();
    BuildResultTree();
    // Filled up to 10,000 lines.
    while (t.ListCount < kLongResultLines)
        t.DisplayLines[static_cast<size_t>(t.ListCount++)] = "B:\\extra . . . 1 KB 2026/12/01+";
    t.DisplayLineCount = t.ListCount;
    t.PeriodHeader = "26/11/30 10:00:00\x82\xA9\x82\xE7 26/12/01 10:00:00\x82\xDC\x82\xC5";
}

// What a print job draws, recorded once, to be drawn again by QPrinter alone.
class RecordedJob final : public PrinterCanvas {
  public:
    struct Text {
        int page, x, y;
        QColor color;
        QString text;
    };
    void BeginJob() override {}
    int PageHeight() const override { return height; }
    void SetFontColor(Color c) override { color_ = ToQColor(c); }
    void TextOut(int x, int y, std::string_view text) override {
        texts.push_back({page_, x, y, color_, ToQString(text)});
    }
    void NewPage() override { ++page_; }
    void EndJob() override {}
    int height = 0;
    std::vector<Text> texts;

  private:
    int page_ = 0;
    QColor color_;
};

std::unique_ptr<QPrinter> PdfPrinter(const std::string& file) {
    auto printer = QtPrinterCanvas::MakePrinter("bench.log");
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(file));
    return printer;
}

int PrintBench(int runs) {
    CreateWorkingTables(Capacities::Default());
    MakeLongResult();
    const std::string file =
        (fs::temp_directory_path() / ("kirafu-bench-" + std::to_string(getpid()) + ".pdf"))
            .string();
    RecordedJob job;
    job.height = PdfPrinter(file)->height();
    PrintDisplayLines(job, false);
    std::vector<double> ours, alone;
    for (int r = 0; r < runs; ++r) {
        auto t0 = Stopwatch::now();
        QtPrinterCanvas canvas(PdfPrinter(file));
        PrintDisplayLines(canvas, false);
        auto t1 = Stopwatch::now();
        ours.push_back(Seconds(t1 - t0));

        // QPrinter alone: the recorded texts, already converted, with the same font and pages.
        t0 = Stopwatch::now();
        auto printer = PdfPrinter(file);
        QPainter painter(printer.get());
        const QFont font = WindowFontAtPoints(9);
        painter.setFont(font);
        const int ascent = QFontMetrics(font, printer.get()).ascent();
        int page = 0;
        for (const RecordedJob::Text& t : job.texts) {
            if (t.page != page) {
                printer->newPage();
                page = t.page;
            }
            painter.setPen(t.color);
            painter.drawText(t.x, t.y + ascent, t.text);
        }
        painter.end();
        alone.push_back(Seconds(Stopwatch::now() - t0));
    }
    std::printf(
        "printing %d display lines (%d pages) to a PDF file %.3f s   QPrinter alone %.3f s   "
        "ratio %.2f\n",
        TheTables().ListCount, job.texts.back().page + 1, Median(ours), Median(alone),
        Median(ours) / Median(alone));
    fs::remove(file);
    return 0;
}

int PastLogBench(int runs) {
    CreateWorkingTables(Capacities::Default());
    MakeLongResult();
    const std::string root =
        (fs::temp_directory_path() / ("kirafu-bench-" + std::to_string(getpid()))).string();
    fs::create_directories(root + "/Kirafu");
    SetDrives(DriveTable::FromSetting("B=" + root));
    const std::string log = root + "/Kirafu/KF261201100000.log";
    {
        std::ofstream out(log, std::ios::binary);
        for (int i = 0; i < 10000; ++i)
            out << ' ' << TheTables().DisplayLines[static_cast<size_t>(i)] << "\r\n";
    }
    class ChosenLog final : public OpenDialog {
      public:
        explicit ChosenLog(std::string path) : path_(std::move(path)) {}
        std::optional<std::string> Execute(const std::string&) override { return path_; }

      private:
        std::string path_;
    } dialog(log);
    SystemClock clock;
    SilentMessages messages;
    QtForm1 form(clock, FormDialogs{&messages, &dialog});
    std::vector<double> load;
    for (int r = 0; r < runs; ++r) {
        auto t0 = Stopwatch::now();
        form.Button4->click();
        form.Image1->canvas().Image();
        load.push_back(Seconds(Stopwatch::now() - t0));
    }
    std::printf("loading a %d-line past log and showing it: median %.1f ms (%d messages)\n",
                TheTables().ListCount, 1000 * Median(load), messages.shown);
    if (TheTables().PastLogShown != 1) return 1;
    fs::remove_all(root);
    return 0;
}

int DrawBench(int runs) {
    CreateWorkingTables(Capacities::Default());
    SystemClock clock;
    SilentMessages messages;
    QtForm1 form(clock, FormDialogs{&messages});
    form.show();
    QApplication::processEvents();
    MakeLongResult();
    const int lines = TheTables().ListCount;
    form.ScrollBar1->setRange(0, lines);
    for (bool hide : {false, true}) {
        form.CheckBox1->setChecked(hide);
        std::vector<double> draw, drawAndShow;
        for (int r = 0; r < runs; ++r) {
            for (int p = 0; p <= lines; ++p) {
                auto t0 = Stopwatch::now();
                form.ScrollBar1->setValue(p);   // the change event redraws the screen
                form.Image1->canvas().Image();  // the drawing finished
                auto t1 = Stopwatch::now();
                form.Image1->repaint();  // and shown by the widget
                auto t2 = Stopwatch::now();
                draw.push_back(Seconds(t1 - t0));
                drawAndShow.push_back(Seconds(t2 - t0));
            }
            form.ScrollBar1->setValue(0);
        }
        std::printf(
            "redraw while dragging through %d lines%s: median %.3f ms, 90th percentile %.3f ms; "
            "with the widget's repaint: median %.3f ms\n",
            lines, hide ? " (lost files hidden)" : "", 1000 * Median(draw),
            1000 * Percentile(draw, 0.9), 1000 * Median(drawAndShow));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    kirafu::bench::StartSpawner();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    InstallWindowFont();
    const std::string mode = argc > 1 ? argv[1] : "";
    int files = 29000, runs = 7;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--files") files = std::atoi(argv[i + 1]);
        if (option == "--runs") runs = std::atoi(argv[i + 1]);
    }
    if (mode == "start") return StartBench(files, runs);
    if (mode == "draw") return DrawBench(std::max(1, runs / 3));
    if (mode == "print") return PrintBench(std::max(1, runs / 2));
    if (mode == "pastlog") return PastLogBench(runs);
    std::fprintf(stderr, "usage: window-bench start|draw|print|pastlog [--files N] [--runs R]\n");
    return 2;
}
