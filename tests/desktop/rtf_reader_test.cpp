// The RTF reader: a table of small documents for each thing it knows, a
// document saved by a word processor, and input it must survive.
#include <QtCore/QFile>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include "shell/rtf_reader.h"

using namespace mandibax;

namespace {

// The character format at the first occurrence of `probe`.
QTextCharFormat format_at(QTextDocument& doc, const QString& probe) {
    // The probe is found first. A null cursor, when the probe is missing, returns a default
    // format.
    QTextCursor found = doc.find(probe);
    if (found.isNull()) return {};
    QTextCursor c(&doc);
    // Placed one character past the match's start, the cursor reports the format of the probe's
    // first character.
    c.setPosition(found.selectionStart() + 1);   // the format of the character before the cursor
    return c.charFormat();
}

// The block format of the paragraph holding the first match of the probe.
Qt::Alignment alignment_at(QTextDocument& doc, const QString& probe) {
    return doc.find(probe).blockFormat().alignment();
}

// read_rtf's result is not checked, so refused input gives the empty text of a new document.
QString plain(const QByteArray& rtf) {
    QTextDocument doc;
    read_rtf(rtf, doc);
    return doc.toPlainText();
}

}  // namespace

class RtfReaderTest : public QObject {
    Q_OBJECT
private slots:
    void text_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // Nested groups add no text of their own.
        QTest::newRow("groups") << QByteArray("{\\rtf1 a{b{c}}d}") << "abcd";
        QTest::newRow("paragraphs, lines, tabs")
            << QByteArray("{\\rtf1 one\\par two\\line three\\tab four}") << "one\ntwo\nthree\tfour";
        // The blank after \b0 ends the control word and is dropped; only the second blank is text.
        QTest::newRow("a control word's blank is its own")
            << QByteArray("{\\rtf1 \\b on\\b0  off}") << "on off";
        QTest::newRow("escaped signs") << QByteArray("{\\rtf1 \\{x\\} a\\\\b}") << "{x} a\\b";
        // Hex escapes are read in the document's code page, so each \'xx byte becomes one
        // character.
        QTest::newRow("code page escapes") << QByteArray("{\\rtf1\\ansi caf\\'e9 \\'80 \\'93q\\'94}")
                                           << QString::fromUtf8("café € “q”");
        // A byte above 127 outside any escape is read through the same code page.
        QTest::newRow("raw code page bytes") << QByteArray("{\\rtf1 caf\xe9}") << QString::fromUtf8("café");
        QTest::newRow("unicode with its fallback") << QByteArray("{\\rtf1\\uc1 \\u945?\\u8364\\'80 x}")
                                                   << QString::fromUtf8("α€ x");
        QTest::newRow("unicode without fallback") << QByteArray("{\\rtf1\\uc0 \\u945 x}") << QString::fromUtf8("αx");
        QTest::newRow("two fallback characters") << QByteArray("{\\rtf1\\uc2 \\u945??x}") << QString::fromUtf8("αx");
        QTest::newRow("negative unicode, a surrogate pair")
            << QByteArray("{\\rtf1\\uc1 \\u-10179?\\u-8704?}") << QString::fromUtf8("😀");
        // A high surrogate without a low one becomes U+FFFD.
        QTest::newRow("a lone surrogate") << QByteArray("{\\rtf1\\uc1 a\\u-10179?b}")
                                          << QString::fromUtf16(u"a\uFFFDb");
        // Each of these control words stands for one typographic character.
        QTest::newRow("special characters")
            << QByteArray("{\\rtf1 \\bullet\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote}")
            << QString::fromUtf16(u"\u2022\u2014\u2013\u2018\u2019\u201C\u201D");
        // A group opened with \* and an unknown word is skipped whole, with its nested groups.
        QTest::newRow("starred destinations")
            << QByteArray("{\\rtf1 a{\\*\\unknown hidden{\\b deeper}}b{\\*\\generator Writer;}c}") << "abc";
        // Style sheets, pictures and information groups give no text, even though they hold
        // readable words or hex.
        QTest::newRow("pictures, information, style sheets")
            << QByteArray("{\\rtf1{\\stylesheet{\\s0 Normal;}}a{\\pict\\pngblip 89504e47}b{\\info{\\title T}}c}")
            << "abc";
        // Of a field, only the \fldrslt text is shown; the instruction and its link are not.
        QTest::newRow("a field shows its result")
            << QByteArray("{\\rtf1 a {\\field{\\*\\fldinst HYPERLINK \"http://x/\"}{\\fldrslt link}}.}") << "a link.";
        // \bin3 takes the next three raw bytes "{}}" after its blank as data, so those braces
        // neither open nor close groups.
        QTest::newRow("binary data") << QByteArray("{\\rtf1 a\\bin3 {}}b}") << "ab";
        // Each \cell ends with a tab and \row ends the paragraph, so the row reads one, tab, two,
        // tab, newline.
        QTest::newRow("table cells and rows")
            << QByteArray("{\\rtf1\\trowd\\cellx100\\cellx200 one\\cell two\\cell\\row after}") << "one\ttwo\t\nafter";
        // Reading stops when the group that began the document closes.
        QTest::newRow("text after the document's group")
            << QByteArray("{\\rtf1 in}out") << "in";
        // Input that ends inside an escape, with groups still open, keeps the text read so far.
        QTest::newRow("cut short") << QByteArray("{\\rtf1 a{\\b b\\'") << "ab";
        // Closing braces past the outermost group end reading; "b" is never reached.
        QTest::newRow("too many closing braces") << QByteArray("{\\rtf1 a}}}b") << "a";
        // An escape whose two characters are not hex digits leaves them as text.
        QTest::newRow("a bad escape") << QByteArray("{\\rtf1 a\\'zzb}") << "azzb";
        QTest::newRow("an overlong parameter")
            << QByteArray("{\\rtf1\\fs99999999999999999999 a\\u99999999999999? b}") << QString::fromUtf16(u"a\uFFFD b");
        // A \par at the very end leaves no empty paragraph behind.
        QTest::newRow("a trailing empty paragraph goes") << QByteArray("{\\rtf1 a\\par}") << "a";
    }
    void text() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(plain(rtf), text);
    }

    // Each row names a probe text, the format property to read at it, and the value expected.
    void formats_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        // The font table's \fswiss and \fmodern entries and a colour table whose first, empty
        // entry is automatic colour: 1 is red and 2 is blue. The group stays open, so each row's
        // text ends with the closing brace.
        const QByteArray tables =
            "{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}{\\f1\\fmodern Liberation Mono;}}"
            "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
        QTest::newRow("bold") << QByteArray("{\\rtf1 a {\\b thick} c}") << "thick" << "bold" << QVariant(true);
        QTest::newRow("bold ends with its group") << QByteArray("{\\rtf1 {\\b thick} thin}") << "thin" << "bold"
                                                  << QVariant(false);
        QTest::newRow("bold off") << QByteArray("{\\rtf1 \\b on\\b0 thin}") << "thin" << "bold" << QVariant(false);
        QTest::newRow("italic") << QByteArray("{\\rtf1 {\\i slanted}}") << "slanted" << "italic" << QVariant(true);
        QTest::newRow("underline") << QByteArray("{\\rtf1 {\\ul under}}") << "under" << "underline" << QVariant(true);
        QTest::newRow("underline off") << QByteArray("{\\rtf1 \\ul a\\ulnone over}") << "over" << "underline"
                                       << QVariant(false);
        QTest::newRow("strike") << QByteArray("{\\rtf1 {\\strike gone}}") << "gone" << "strike" << QVariant(true);
        QTest::newRow("plain resets") << QByteArray("{\\rtf1 \\b\\i a\\plain flat}") << "flat" << "bold"
                                      << QVariant(false);
        // \fs counts half-points: 40 gives 20 points.
        QTest::newRow("size") << QByteArray("{\\rtf1 {\\fs40 big}}") << "big" << "size" << QVariant(20.0);
        // With no \fs, text is 12 points.
        QTest::newRow("default size") << QByteArray("{\\rtf1 x}") << "x" << "size" << QVariant(12.0);
        QTest::newRow("colour") << tables + "{\\cf2 blue}}" << "blue" << "colour" << QVariant(QColor(0, 0, 255));
        // Index 0, the empty entry, sets no foreground brush, which formats() reads as QColor().
        QTest::newRow("auto colour") << tables + "{\\cf0 auto}}" << "auto" << "colour" << QVariant(QColor());
        // An index past the table sets no colour at all.
        QTest::newRow("colour past the table") << tables + "{\\cf9 none}}" << "none" << "colour" << QVariant(QColor());
        QTest::newRow("font") << tables + "{\\f1 mono}}" << "mono" << "family" << QVariant("Liberation Mono");
        QTest::newRow("fixed pitch") << tables + "{\\f1 mono}}" << "mono" << "fixed" << QVariant(true);
        // With no \f, \deff0 makes font 0 the default.
        QTest::newRow("default font") << tables + "sans}" << "sans" << "family" << QVariant("Liberation Sans");
        QTest::newRow("superscript") << QByteArray("{\\rtf1 x{\\super 2}}") << "2" << "super" << QVariant(true);
        QTest::newRow("centred") << QByteArray("{\\rtf1\\qc middle\\par}") << "middle" << "align"
                                 << QVariant(int(Qt::AlignHCenter));
        // \pard drops the centring that the earlier paragraph had.
        QTest::newRow("paragraph reset") << QByteArray("{\\rtf1\\qc a\\par\\pard left\\par}") << "left" << "align"
                                         << QVariant(int(Qt::AlignLeft));
        // The expected values are twips divided by 15: \li300 gives a left margin of 20 and
        // \fi-150 a first-line indent of -10.
        QTest::newRow("indent") << QByteArray("{\\rtf1\\li300\\fi-150 x\\par}") << "x" << "indent"
                                << QVariant(QPointF(20, -10));
    }
    // The property column picks the part of the format to compare. A colour with no foreground
    // brush is compared as QColor(), so automatic and out-of-table colours differ from any colour
    // that was set.
    void formats() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, probe);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        QTextDocument doc;
        QVERIFY(read_rtf(rtf, doc));
        // A probe that is missing fails here and prints the document's text.
        QVERIFY2(!doc.find(probe).isNull(), qPrintable(doc.toPlainText()));
        const QTextCharFormat f = format_at(doc, probe);
        QVariant actual;
        if (property == "bold") actual = f.fontWeight() == QFont::Bold;
        else if (property == "italic") actual = f.fontItalic();
        else if (property == "underline") actual = f.fontUnderline();
        else if (property == "strike") actual = f.fontStrikeOut();
        else if (property == "size") actual = f.fontPointSize();
        else if (property == "colour") actual = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
        else if (property == "family") actual = f.fontFamilies().toStringList().value(0);
        else if (property == "fixed") actual = f.fontFixedPitch();
        else if (property == "super") actual = f.verticalAlignment() == QTextCharFormat::AlignSuperScript;
        else if (property == "align") actual = int(alignment_at(doc, probe) & Qt::AlignHorizontal_Mask);
        else if (property == "indent") {
            QTextBlockFormat b = doc.find(probe).blockFormat();
            actual = QPointF(b.leftMargin(), b.textIndent());
        }
        QCOMPARE(actual, expected);
    }

    void refusesWhatIsNotRtf() {
        QTextDocument doc;
        doc.setPlainText("left over");
        // A refused input also empties the document, so "left over" is gone.
        QVERIFY(!read_rtf("plain words", doc));
        QVERIFY(doc.isEmpty());
        QVERIFY(!read_rtf("", doc));
        // Input longer than kRtfSizeLimit is refused even though it is well-formed RTF.
        QByteArray huge = "{\\rtf1 " + QByteArray(kRtfSizeLimit, 'x') + "}";
        QVERIFY(!read_rtf(huge, doc));
        QVERIFY(doc.isEmpty());
        // Blanks and line breaks before "{\rtf" are allowed.
        QVERIFY(read_rtf("  \r\n{\\rtf1 after blanks}", doc));
        QCOMPARE(doc.toPlainText(), QString("after blanks"));
    }

    // Deep nesting and long runs of formatting must neither crash nor take
    // memory beyond the input's size.
    void survivesHostileNesting() {
        QTextDocument doc;
        // 200,000 nested groups: x, found inside them, must still come first.
        QByteArray deep = "{\\rtf1 " + QByteArray(200000, '{') + "x" + QByteArray(200000, '}') + "y}";
        QVERIFY(read_rtf(deep, doc));
        QVERIFY(doc.toPlainText().startsWith("x"));
        QByteArray toggles = "{\\rtf1 ";
        // 20,000 repetitions of bold on, "a", bold off, "b" add two characters each, 40,000 in
        // all, with no separator.
        for (int k = 0; k < 20000; ++k) toggles += "\\b a\\b0 b";
        toggles += "}";
        QVERIFY(read_rtf(toggles, doc));
        QCOMPARE(doc.toPlainText().size(), 40000);
    }

    // A document written by a word processor (LibreOffice Writer, from
    // fixtures/word_processor.html): its text, formats and layout come
    // through, its style sheet, lists, page styles, information and field
    // instructions do not.
    void readsAWordProcessorsDocument() {
        // MANDIBAX_TEST_FIXTURES is a string literal joined to the file name at compile time.
        QFile file(MANDIBAX_TEST_FIXTURES "/word_processor.rtf");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextDocument doc;
        QVERIFY(read_rtf(file.readAll(), doc));
        // Bulleted lines come through as a bullet, a tab, then the text; table cells end with a
        // tab, as in text_data.
        const QStringList lines = doc.toPlainText().split('\n');
        const QStringList expected = {
            "Fixture heading",
            "Plain text, bold words, italic words, underlined words and large words.",
            "Red words and blue words.",
            QString::fromUtf8("Accents: café, naïve, Zürich; euro: €; quotes: “curly”; Greek: αβγ; arrow: →."),
            QString::fromUtf8("•\tFirst bullet"),
            QString::fromUtf8("•\tSecond bullet"),
            "Centred line",
            "Cell one\tCell two\t",
            "Last paragraph with a link.",
        };
        QCOMPARE(lines, expected);
        // The heading is bold and 24 points, and the body text, in Liberation Serif, is normal
        // weight at 12 points.
        QCOMPARE(format_at(doc, "Fixture heading").fontWeight(), int(QFont::Bold));
        QCOMPARE(format_at(doc, "Fixture heading").fontPointSize(), 24.0);
        QCOMPARE(format_at(doc, "Plain text").fontWeight(), int(QFont::Normal));
        QCOMPARE(format_at(doc, "Plain text").fontFamilies().toStringList().value(0), QString("Liberation Serif"));
        QCOMPARE(format_at(doc, "Plain text").fontPointSize(), 12.0);
        QCOMPARE(format_at(doc, "bold words").fontWeight(), int(QFont::Bold));
        QVERIFY(format_at(doc, "italic words").fontItalic());
        QVERIFY(format_at(doc, "underlined words").fontUnderline());
        QCOMPARE(format_at(doc, "large words").fontPointSize(), 20.0);
        QCOMPARE(format_at(doc, "Red words").foreground().color(), QColor(255, 0, 0));
        QCOMPARE(format_at(doc, "blue words").foreground().color(), QColor(0, 0, 255));
        QCOMPARE(alignment_at(doc, "Centred line") & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(alignment_at(doc, "Plain text") & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        // The list's indent arrives as a left margin on the bullet paragraphs.
        QVERIFY(doc.find("First bullet").blockFormat().leftMargin() > 0);
        // Laid out at a reading width, every line has room.
        doc.setTextWidth(400);
        // The document has nine lines, so at a width of 400 its height must exceed nine lines of
        // the default font.
        QVERIFY(doc.size().height() > 9 * QFontMetrics(doc.defaultFont()).height());
    }
};

QTEST_MAIN(RtfReaderTest)
#include "rtf_reader_test.moc"
