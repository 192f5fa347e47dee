// The main window on Qt's offscreen platform over a fixture drive T: (the current folder while
// the test runs), with a mock clock and the dialogs answered by the test; and helpers that read
// the result screen's pixels.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "mock/MockClock.h"
#include "mock/RecordingMessageBox.h"
#include "mock/ScriptedDialogs.h"
#include "platform/NameCodec.h"
#include "platform/qt/QtConvert.h"
#include "support/ScopedTables.h"
#include "support/TempDrive.h"
#include "window/Form1.h"

namespace kirafu::test {

inline QString Q(const char* utf8) {
    return ToQString(Sjis(utf8));
}

// Whether any pixel inside the frame of the screen, in rows y0 .. y1-1, is not white.
inline bool HasInk(const QImage& image, int y0 = 1, int y1 = 336) {
    for (int y = y0; y < y1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

// Whether the screen shows text in this colour: a pixel that is the colour laid over white at
// half cover or more (antialiased glyphs have few pixels of the pure colour).
inline bool HasColor(const QImage& image, QRgb color) {
    const int target[] = {qRed(color), qGreen(color), qBlue(color)};
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            const QRgb p = image.pixel(x, y);
            const int shown[] = {qRed(p), qGreen(p), qBlue(p)};
            // The cover, from the channel the colour moves furthest from white.
            int far = 0;
            for (int c = 1; c < 3; ++c)
                if (255 - target[c] > 255 - target[far]) far = c;
            if (target[far] == 255) continue;
            const double cover = (255.0 - shown[far]) / (255.0 - target[far]);
            if (cover < 0.5 || cover > 1.05) continue;
            bool fits = true;
            for (int c = 0; c < 3; ++c) {
                const double expected = 255.0 - cover * (255.0 - target[c]);
                if (std::abs(shown[c] - expected) > 12) fits = false;
            }
            if (fits) return true;
        }
    }
    return false;
}

// Whether every pixel that is not white is a grey (the text is black on white).
inline bool InkIsGrey(const QImage& image) {
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            QRgb p = image.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) return false;
        }
    }
    return true;
}

class FormTest : public ::testing::Test {
  protected:
    FormTest() {
        drive.MakeFile("a.txt", "a");
        drive.MakeFile("docs/b.txt", "b");
        drive.MakeFile("docs/old/c.txt", "c");
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(drive.root());
    }
    ~FormTest() override {
        form.reset();
        std::filesystem::current_path(previousFolder);
    }
    void MakeForm() {
        form = std::make_unique<TForm1>(clock, FormDialogs{&messages, &openDialog, &printDialog});
    }
    QImage Screen() { return form->Image1->canvas().Image(); }
    // A later moment for the next command.
    void Later(int minutes = 1) { clock.now.minute += minutes; }
    // Start on the fixture, then changes: one file added, one overwritten, one deleted.
    void StartThenChange() {
        form->Button1Click();
        Later();
        drive.MakeFile("docs/new.txt", "new");
        drive.MakeFile("a.txt", std::string(3000, 'a'), 1041757600);
        std::filesystem::remove(drive.Host("docs/old/c.txt"));
    }

    ScopedTables tables;
    TempDrive drive;
    MockClock clock{{2026, 12, 11, 9, 5, 7}};
    RecordingMessageBox messages;
    ScriptedOpenDialog openDialog;
    RecordingPrintDialog printDialog;
    std::filesystem::path previousFolder;
    std::unique_ptr<TForm1> form;
};

}  // namespace kirafu::test
