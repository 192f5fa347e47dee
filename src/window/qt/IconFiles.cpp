// kirafu-icons OUTDIR [ICO]: writes the window's icon for the desktop's icon theme, as
// OUTDIR/16x16/apps/kirafu.png, 32x32, 48x48 and OUTDIR/scalable/apps/kirafu.svg; and, given
// ICO, the Windows icon file there (the one src/window/win32 compiles in is made this way).
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "window/qt/FormIcon.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: kirafu-icons OUTDIR [ICO]\n", stderr);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 32, 48}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        if (!QDir().mkpath(folder) ||
            !kirafu::FormIconImage(size).save(folder + QStringLiteral("/kirafu.png"))) {
            std::fprintf(stderr, "kirafu-icons: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    const QString scalable = out + QStringLiteral("/scalable/apps");
    QFile svg(scalable + QStringLiteral("/kirafu.svg"));
    if (!QDir().mkpath(scalable) || !svg.open(QIODevice::WriteOnly) ||
        svg.write(kirafu::FormIconSvg().toUtf8()) < 0) {
        std::fprintf(stderr, "kirafu-icons: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    if (argc == 3) {
        QFile ico(QString::fromLocal8Bit(argv[2]));
        if (!ico.open(QIODevice::WriteOnly) || ico.write(kirafu::FormIconIco()) < 0) {
            std::fprintf(stderr, "kirafu-icons: cannot write %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
