// Any bytes as a documentation file: the RTF reader takes them, and the
// document it builds lays out, without fault. Most inputs get the RTF header
// in front, so that the reader goes past its first check.
#include <QtGui/QGuiApplication>
#include <QtGui/QTextDocument>
#include <cstdint>
#include <cstdlib>

#include "shell/rtf_reader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Fonts and layout need an application; no screen is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication* application = new QGuiApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    if (data[0] & 1) bytes.prepend("{\\rtf1\\ansi ");
    QTextDocument document;
    if (mandibax::read_rtf(bytes, document)) {
        document.setTextWidth(320);
        (void)document.size();
        (void)document.toPlainText();
    }
    return 0;
}
