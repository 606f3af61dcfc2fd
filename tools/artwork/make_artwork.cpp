// Draws the program's pictures (title, load screen, tournament, splash, intro,
// credits, title buttons, battle-list lights) into resources/. Run it after changing a
// picture and commit the PNG files:
//   QT_QPA_PLATFORM=offscreen build/make-artwork resources
// With --icons it draws the desktop icons instead, the application's and
// those of its two file types, as a hicolor theme tree; the build does that:
//   make-artwork --icons OUT_DIR APP_ID
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>
#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Directory that save writes into. main sets it once, while save_icons overwrites it for every
// icon size before saving, so each save lands in the most recently set directory.
QString outDir;

// Palette shared by the pictures: kAmber for titles, borders and mandibles, and kDeep as the dark
// end of the floor gradients.
const QColor kAmber(255, 176, 48);
const QColor kChitin(38, 92, 60);
const QColor kDeep(8, 18, 14);

// Writes the image to outDir/name, with the format taken from the file extension, and prints the
// path to stderr on failure; callers chain the results with && so the first failure stops the
// remaining saves.
bool save(const QImage& image, const char* name) {
    QString path = outDir + "/" + name;
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The font is sized in pixels rather than points, so glyphs come out the same size in the image
// whatever the screen resolution.
QFont font(int pixels, bool bold = true, const char* family = "Liberation Sans") {
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A dark field with a faint hexagon mesh, the arena floor of the artwork.
void hex_field(QPainter& p, const QRect& r, QColor top, QColor bottom, int cell) {
    // The gradient runs down the rectangle's left edge, so the colour changes only from top to
    // bottom.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
    p.save();
    p.setPen(QPen(QColor(120, 200, 150, 28), 1));
    // h is half the height of a flat-topped hexagon whose corners lie cell pixels from its centre;
    // columns sit 1.5 cells apart and odd columns drop by h, so neighbours interlock. For cell 22,
    // h is about 19.05 and columns are 33 pixels apart. Starting rows and columns at -1 covers the
    // top and left edges with partial hexagons.
    double h = cell * std::sqrt(3.0) / 2;
    for (int row = -1; row * h < r.height() + h; ++row)
        for (int col = -1; col * cell * 1.5 < r.width() + cell; ++col) {
            double cx = r.left() + col * cell * 1.5;
            // col % 2 is -1 for column -1, which also counts as true, so that column is shifted
            // like the other odd ones.
            double cy = r.top() + row * h * 2 + (col % 2 ? h : 0);
            QPolygonF hex;
            for (int k = 0; k < 6; ++k)
                hex << QPointF(cx + cell * std::cos(k * M_PI / 3), cy + cell * std::sin(k * M_PI / 3));
            p.drawPolygon(hex);
        }
    p.restore();
}

// A Zibbit seen from above: abdomen, thorax, head, six legs, mandibles.
// `thinnest` keeps legs, mandibles and antennae at least that many pixels
// wide, so they still show on small icons.
void zibbit(QPainter& p, QPointF c, double s, double angle, QColor shell, double thinnest = 0) {
    // Pen widths are in drawing units, which the scale below multiplies by s, so the pixel minimum
    // is divided by s: at s 0.2 and thinnest 1.1, a 2.2-unit leg widens to 5.5 units, about 1.1
    // pixels.
    auto width = [&](double units) { return std::max(units, thinnest / s); };
    p.save();
    // The order is translate, rotate, scale: c is in the caller's coordinates, angle turns the
    // drawing in degrees about c, clockwise on screen, and the head, built toward negative y,
    // points up at angle 0.
    p.translate(c);
    p.rotate(angle);
    p.scale(s, s);
    p.setRenderHint(QPainter::Antialiasing);
    QPen leg(shell.darker(160), width(2.2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(leg);
    for (int side : {-1, 1})
        for (int k = 0; k < 3; ++k) {
            // Legs are drawn first so the body segments painted afterwards cover their inner ends;
            // each leg is a two-segment path from beside the thorax out to a foot.
            QPainterPath path(QPointF(side * 6, -6 + k * 7));
            path.lineTo(side * 18, -14 + k * 10);
            path.lineTo(side * 26, -4 + k * 14);
            p.drawPath(path);
        }
    // Mandibles and antennae.
    p.setPen(QPen(kAmber.darker(120), width(2.5), Qt::SolidLine, Qt::RoundCap));
    for (int side : {-1, 1}) {
        QPainterPath m(QPointF(side * 4, -26));
        m.quadTo(side * 11, -34, side * 3, -40);
        p.drawPath(m);
    }
    p.setPen(QPen(shell.darker(150), width(1.4), Qt::SolidLine, Qt::RoundCap));
    for (int side : {-1, 1}) {
        QPainterPath a(QPointF(side * 3, -28));
        a.quadTo(side * 14, -40, side * 20, -48);
        p.drawPath(a);
    }
    p.setPen(QPen(shell.darker(220), 1));
    // Each segment is an ellipse lit by a radial gradient whose centre sits up and left of the
    // ellipse's centre, putting the highlight on that side.
    auto segment = [&](QRectF r) {
        QRadialGradient g(r.center() + QPointF(-r.width() / 5, -r.height() / 5), r.width());
        g.setColorAt(0, shell.lighter(170));
        g.setColorAt(0.5, shell);
        g.setColorAt(1, shell.darker(250));
        p.setBrush(g);
        p.drawEllipse(r);
    };
    segment(QRectF(-11, 4, 22, 30));    // abdomen
    segment(QRectF(-7, -14, 14, 19));   // thorax
    segment(QRectF(-8, -30, 16, 15));   // head
    // The eyes are drawn without a pen so they stay plain red dots on the head.
    p.setBrush(QColor(255, 60, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(-5.5, -27, 3.5, 3.5));
    p.drawEllipse(QRectF(2, -27, 3.5, 3.5));
    p.restore();
}

// Text with a soft halo; small text gets a dark halo so it stays crisp.
void glow_text(QPainter& p, const QRect& r, const QString& text, const QFont& f, QColor fill,
              int flags = Qt::AlignCenter) {
    p.save();
    p.setFont(f);
    // Below 30 pixels the halo is black, two rings at alpha 60; from 30 up it takes the text's own
    // colour, six rings at alpha 18 that build up where they overlap.
    const QColor halo = f.pixelSize() < 30 ? QColor(0, 0, 0) : fill;
    for (int k = f.pixelSize() < 30 ? 2 : 6; k >= 1; --k) {
        p.setPen(QColor(halo.red(), halo.green(), halo.blue(), f.pixelSize() < 30 ? 60 : 18));
        // Each ring draws the text at the nine offsets formed from -k, 0 and k in each direction,
        // the centre included.
        for (int dx = -k; dx <= k; dx += k)
            for (int dy = -k; dy <= k; dy += k) p.drawText(r.translated(dx, dy), flags, text);
    }
    // A dark copy offset by 2,3 gives a drop shadow before the fill colour is drawn on top.
    p.setPen(QColor(0, 0, 0, 200));
    p.drawText(r.translated(2, 3), flags, text);
    p.setPen(fill);
    p.drawText(r, flags, text);
    p.restore();
}

void scatter_zibbits(QPainter& p, const QRect& r, int count, quint32 seed) {
    // A fixed seed yields the same number sequence, so every run draws the same scatter.
    QRandomGenerator gen(seed);
    for (int k = 0; k < count; ++k) {
        QPointF at(r.left() + gen.bounded(r.width()), r.top() + gen.bounded(r.height()));
        // bounded(n) yields 0 to n-1, so hue and value fall in 90–149, the scale in 0.35–0.64 and
        // the angle in 0–359 degrees; alpha 110 keeps the crowd in the background.
        QColor shell = QColor::fromHsv(90 + gen.bounded(60), 150, 90 + gen.bounded(60), 110);
        zibbit(p, at, 0.35 + gen.bounded(30) / 100.0, gen.bounded(360), shell);
    }
}

// Layers are painted back to front: floor, scattered crowd, an amber halo behind the centre, three
// large Zibbits, then the title text.
QImage title_picture() {
    QImage img(640, 440, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    hex_field(p, img.rect(), QColor(14, 40, 30), kDeep, 22);
    scatter_zibbits(p, img.rect(), 26, 7);
    QRadialGradient halo(QPointF(320, 200), 230);
    halo.setColorAt(0, QColor(255, 190, 80, 90));
    halo.setColorAt(1, QColor(255, 190, 80, 0));
    p.fillRect(img.rect(), halo);
    zibbit(p, QPointF(320, 215), 3.2, 0, QColor(60, 140, 80));
    zibbit(p, QPointF(150, 250), 1.6, -35, QColor(150, 70, 40));
    zibbit(p, QPointF(490, 250), 1.6, 35, QColor(60, 90, 160));
    glow_text(p, QRect(0, 18, 640, 80), "MANDIBAX", font(72), kAmber);
    glow_text(p, QRect(0, 92, 640, 30), "Zibbit A.I. battle simulator", font(20, false),
             QColor(210, 240, 220));
    return img;
}

QImage load_picture() {
    QImage img(600, 400, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    hex_field(p, img.rect(), QColor(6, 20, 34), QColor(2, 6, 10), 16);
    // Circuit traces running into a core.
    QRandomGenerator gen(401);
    p.setPen(QPen(QColor(80, 200, 255, 90), 1.5));
    for (int k = 0; k < 40; ++k) {
        QPointF a(gen.bounded(600), gen.bounded(400));
        // Each trace drops vertically from a random point a to b, whose distance from the line y
        // 200 is cut to 30 percent, then runs horizontally to an x cut to 25 percent of its
        // distance from 300. From a at 500,100, b is 500,170 and the trace ends at 350,170.
        QPointF b(a.x(), 200 + (a.y() - 200) * 0.3);
        p.drawLine(a, b);
        p.drawLine(b, QPointF(300 + (a.x() - 300) * 0.25, b.y()));
        p.setBrush(QColor(140, 230, 255));
        p.drawEllipse(a, 2.5, 2.5);
    }
    QRadialGradient core(QPointF(300, 200), 120);
    core.setColorAt(0, QColor(120, 220, 255, 200));
    core.setColorAt(0.4, QColor(40, 120, 200, 90));
    core.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(img.rect(), core);
    zibbit(p, QPointF(300, 205), 2.2, 0, QColor(60, 140, 80));
    glow_text(p, QRect(0, 330, 600, 50), "BATTLE SIMULATOR", font(34), QColor(150, 230, 255));
    return img;
}

// The load screen of a tournament: groups of Zibbits on a bracket whose
// lines meet at a cup, the winner of winners.
QImage tournament_picture() {
    QImage img(600, 400, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    hex_field(p, img.rect(), QColor(34, 22, 8), QColor(8, 5, 2), 16);
    QRadialGradient glow(QPointF(300, 170), 190);
    glow.setColorAt(0, QColor(255, 190, 80, 110));
    glow.setColorAt(1, QColor(255, 190, 80, 0));
    p.fillRect(img.rect(), glow);

    // The bracket: eight entrants each side, halved at every round.
    const QColor line(255, 200, 110, 170);
    p.setPen(QPen(line, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double top = 40, height = 260;
    for (int side : {-1, 1}) {
        std::vector<double> ys;
        // Entrants are centred in eight equal bands of the 260-pixel column: the first at 40 +
        // 16.25 = 56.25, then every 32.5 pixels.
        for (int k = 0; k < 8; ++k) ys.push_back(top + height * (k + 0.5) / 8);
        // Entrants on the outer edge, the rounds stepping in towards the cup.
        double x = side < 0 ? 62 : 538;
        // x starts at 62 on the left and 538 on the right, and each round moves it 56 pixels
        // toward the centre.
        const double step = -side * 56;
        for (double y : ys) {
            QColor shell = side < 0 ? QColor(60, 140, 80) : QColor(60, 90, 160);
            // Entrants sit 26 pixels outside x, turned 90 degrees so each side's heads point
            // toward the cup.
            zibbit(p, QPointF(x + side * 26, y), 0.42, side < 0 ? 90 : -90, shell);
        }
        // Each pass joins pairs of positions with a bracket and keeps their midpoints, going 8 to
        // 4 to 2 to 1; the three rounds take the left x from 62 to 230 and the right x from 538 to
        // 370.
        while (ys.size() > 1) {
            std::vector<double> next;
            for (size_t k = 0; k + 1 < ys.size(); k += 2) {
                double mid = (ys[k] + ys[k + 1]) / 2;
                p.drawLine(QPointF(x, ys[k]), QPointF(x + step, ys[k]));
                p.drawLine(QPointF(x, ys[k + 1]), QPointF(x + step, ys[k + 1]));
                p.drawLine(QPointF(x + step, ys[k]), QPointF(x + step, ys[k + 1]));
                next.push_back(mid);
            }
            ys = next;
            x += step;
        }
        // The winner's line runs on to 262 or 338, the rim corners of the cup, which spans 38
        // pixels on each side of x 300.
        p.drawLine(QPointF(x, ys[0]), QPointF(side < 0 ? 262 : 338, ys[0]));
    }

    // The cup in the middle.
    p.save();
    // The cup is drawn around an origin moved to 300,170: the bowl runs from the rim at y -52 down
    // to 14, the stem to 36 and the base to 48.
    p.translate(300, 170);
    QLinearGradient gold(-40, 0, 40, 0);
    gold.setColorAt(0, QColor(150, 96, 20));
    gold.setColorAt(0.45, QColor(255, 214, 110));
    gold.setColorAt(1, QColor(130, 80, 14));
    p.setBrush(gold);
    p.setPen(QPen(QColor(90, 56, 10), 2));
    QPainterPath cup;
    cup.moveTo(-38, -52);
    cup.lineTo(38, -52);
    cup.cubicTo(38, -8, 20, 12, 0, 14);
    cup.cubicTo(-20, 12, -38, -8, -38, -52);
    p.drawPath(cup);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(220, 170, 70), 5, Qt::SolidLine, Qt::RoundCap));
    // drawArc takes angles in sixteenths of a degree; the left handle covers 90 to 270 degrees,
    // the left half of its ellipse, and the right handle 270 to 450.
    p.drawArc(QRectF(-58, -48, 30, 34), 90 * 16, 180 * 16);
    p.drawArc(QRectF(28, -48, 30, 34), 270 * 16, 180 * 16);
    p.setBrush(gold);
    p.setPen(QPen(QColor(90, 56, 10), 2));
    p.drawRect(QRectF(-6, 14, 12, 22));
    p.drawRoundedRect(QRectF(-30, 36, 60, 12), 3, 3);
    zibbit(p, QPointF(0, -24), 0.55, 0, QColor(40, 110, 60));
    p.restore();

    glow_text(p, QRect(0, 320, 600, 56), "TOURNAMENT", font(38), QColor(255, 206, 120));
    return img;
}

QImage splash_picture() {
    QImage img(321, 241, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    hex_field(p, img.rect(), QColor(14, 40, 30), kDeep, 14);
    zibbit(p, QPointF(160, 120), 1.7, 0, QColor(60, 140, 80));
    glow_text(p, QRect(0, 8, 321, 50), "MANDIBAX", font(40), kAmber);
    glow_text(p, QRect(0, 196, 321, 30), "Loading...", font(16, false), QColor(210, 240, 220));
    p.setPen(QPen(kAmber, 2));
    p.setBrush(Qt::NoBrush);
    // Insetting by 1 at the top and left and by 2 at the bottom and right keeps the 2-pixel border
    // inside the 321 × 241 image.
    p.drawRect(img.rect().adjusted(1, 1, -2, -2));
    return img;
}

QImage intro_picture() {
    QImage img(420, 300, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), Qt::black);
    QRadialGradient g(QPointF(210, 130), 200);
    g.setColorAt(0, QColor(60, 120, 80));
    g.setColorAt(1, Qt::black);
    p.fillRect(img.rect(), g);
    zibbit(p, QPointF(210, 125), 1.9, 0, QColor(170, 120, 50));
    glow_text(p, QRect(0, 200, 420, 40), "CHITINOX", font(34), kAmber);
    glow_text(p, QRect(0, 244, 420, 30), "presents", font(18, false), QColor(220, 220, 200));
    return img;
}

QImage credits_picture() {
    QImage img(420, 340, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    hex_field(p, img.rect(), QColor(24, 30, 50), QColor(6, 8, 16), 18);
    zibbit(p, QPointF(60, 70), 1.0, -20, QColor(60, 140, 80));
    zibbit(p, QPointF(360, 70), 1.0, 20, QColor(150, 70, 40));
    glow_text(p, QRect(0, 20, 420, 60), "MANDIBAX", font(44), kAmber);
    // Empty strings leave a blank row, since y advances by 21 for every entry; the nine rows
    // starting at y 100 end at 288, above the strip at 310.
    const char* lines[] = {"Game design and programming", "the Mandibax developers", "",
                           "Zibbit A.I. Command Language", "the Mandibax developers", "",
                           "Artwork drawn by the program itself", "",
                           "Thanks to everyone who wrote a Zibbit"};
    p.setPen(QColor(215, 230, 240));
    int y = 100;
    for (const char* line : lines) {
        // Lines starting with "the" are drawn in normal weight and all others in bold, so the
        // names read beneath their headings.
        p.setFont(font(15, QString(line).startsWith("the") ? false : true));
        p.drawText(QRect(0, y, 420, 20), Qt::AlignCenter, line);
        y += 21;
    }
    // The strip along the bottom edge closes the window.
    QLinearGradient strip(0, 310, 0, 340);
    strip.setColorAt(0, QColor(120, 80, 20));
    strip.setColorAt(1, QColor(60, 36, 8));
    p.fillRect(QRect(0, 310, 420, 30), strip);
    p.setPen(QColor(255, 220, 150));
    p.setFont(font(14));
    p.drawText(QRect(0, 310, 420, 30), Qt::AlignCenter, "Click here to close");
    return img;
}

// A title-screen button: a bevelled plate with an emblem and a word.
QImage title_button(const QString& word, int emblem) {
    // ARGB32 filled transparent, so the corners outside the rounded plate stay see-through.
    QImage img(88, 48, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 48);
    g.setColorAt(0, QColor(90, 150, 100));
    g.setColorAt(0.5, QColor(36, 80, 50));
    g.setColorAt(1, QColor(14, 34, 22));
    p.setBrush(g);
    p.setPen(QPen(kAmber, 1.5));
    p.drawRoundedRect(QRectF(1, 1, 86, 46), 8, 8);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(QPointF(9, 3.5), QPointF(79, 3.5));
    // The emblem fills a 26-pixel square on the left, and the word is centred in the area from x
    // 34 to 86.
    QRectF icon(8, 10, 26, 26);
    p.setPen(QPen(kAmber, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // emblem is the index main passes with each word; any value above 3 draws the star.
    switch (emblem) {
        case 0:   // viewer: an eye
            p.drawEllipse(icon.adjusted(0, 6, 0, -6));
            p.setBrush(kAmber);
            p.drawEllipse(icon.center(), 4, 4);
            break;
        case 1:   // battle: crossed lines
            p.drawLine(icon.topLeft(), icon.bottomRight());
            p.drawLine(icon.topRight(), icon.bottomLeft());
            p.drawEllipse(icon.center(), 6, 6);
            break;
        case 2:   // editor: a page with lines
            p.drawRect(icon.adjusted(4, 0, -4, 0));
            for (int k = 0; k < 3; ++k)
                p.drawLine(QPointF(icon.left() + 8, icon.top() + 7 + 6 * k),
                           QPointF(icon.right() - 8, icon.top() + 7 + 6 * k));
            break;
        case 3:   // exit: a door arrow
            p.drawRect(icon.adjusted(0, 0, -10, 0));
            p.drawLine(QPointF(icon.center().x() - 2, icon.center().y()), QPointF(icon.right(), icon.center().y()));
            p.drawLine(QPointF(icon.right() - 6, icon.center().y() - 6), QPointF(icon.right(), icon.center().y()));
            p.drawLine(QPointF(icon.right() - 6, icon.center().y() + 6), QPointF(icon.right(), icon.center().y()));
            break;
        default:  // credits: a star
        {
            QPolygonF star;
            // Ten points alternate between radius 13 and 5.5, 36 degrees apart, starting straight
            // up because sine gives x and minus cosine gives y.
            for (int k = 0; k < 10; ++k) {
                double r = k % 2 ? 5.5 : 13;
                star << icon.center() + QPointF(r * std::sin(k * M_PI / 5), -r * std::cos(k * M_PI / 5));
            }
            p.drawPolygon(star);
        }
    }
    p.setPen(QColor(240, 240, 225));
    p.setFont(font(12));
    p.drawText(QRect(34, 0, 52, 48), Qt::AlignCenter, word);
    return img;
}

// A round indicator lamp; a lit lamp gets a brighter highlight and a less darkened edge than an
// unlit one of the same colour.
QImage light(QColor colour, bool lit) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient centre sits at 6,6, up and left of the disc's centre at 8,8, so the highlight
    // falls there.
    QRadialGradient g(QPointF(6, 6), 9);
    g.setColorAt(0, lit ? colour.lighter(180) : colour.lighter(120));
    g.setColorAt(0.6, colour);
    g.setColorAt(1, colour.darker(lit ? 200 : 300));
    p.setBrush(g);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return img;
}

// The application icon: a Zibbit on a rounded plate of the arena floor.
// Small sizes drop the floor's mesh and thicken the outline, which would
// otherwise blur into the plate.
QImage app_icon(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The plate is inset by a sixteenth of the size on each side, one pixel at size 16, and its
    // corners have radius size/5.
    const double margin = size / 16.0;
    QRectF plate(margin, margin, size - 2 * margin, size - 2 * margin);
    QPainterPath shape;
    shape.addRoundedRect(plate, size / 5.0, size / 5.0);
    p.save();
    // Clipping to the rounded plate keeps the floor, halo and Zibbit inside it; the clip is undone
    // before the outline so the border is not cut.
    p.setClipPath(shape);
    if (size >= 48) {
        // The mesh cell is a tenth of the size but at least 4 pixels, so 4 at 48 and 51 at 512.
        hex_field(p, img.rect(), QColor(20, 60, 40), kDeep, std::max(4, size / 10));
    } else {
        QLinearGradient g(0, 0, 0, size);
        g.setColorAt(0, QColor(20, 60, 40));
        g.setColorAt(1, kDeep);
        p.fillRect(img.rect(), g);
    }
    QRadialGradient halo(plate.center(), size / 2.0);
    halo.setColorAt(0, QColor(255, 190, 80, 110));
    halo.setColorAt(1, QColor(255, 190, 80, 0));
    p.fillRect(img.rect(), halo);
    // The Zibbit drawing reaches 48 units up (antennae) and 34 down, its legs
    // 26 to each side: scaled to stay inside the plate's border. Small icons
    // show it bigger, its antennae cut by the plate, and its limbs bolder.
    if (size >= 48)
        zibbit(p, QPointF(size / 2.0, size * 0.58), size / 118.0, 0, QColor(70, 160, 90));
    else
        zibbit(p, QPointF(size / 2.0, size * 0.52), size / 78.0, 0, QColor(80, 175, 100), 1.1);
    p.restore();
    // The outline pen grows with the icon: 1 pixel up to size 32, and 16 at 512.
    p.setPen(QPen(kAmber, std::max(1.0, size / 32.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    return img;
}

// A file type's icon: a page with a folded corner and an emblem, a Zibbit
// for a program file, a play mark over a film strip for a recording.
QImage document_icon(int size, bool recording) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The page is drawn on a 64-unit grid scaled to the icon size, so the same coordinates serve
    // every size.
    p.scale(size / 64.0, size / 64.0);
    QPainterPath page(QPointF(12, 3));
    page.lineTo(42, 3);
    page.lineTo(54, 15);
    page.lineTo(54, 61);
    page.lineTo(12, 61);
    page.closeSubpath();
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, QColor(236, 242, 236));
    g.setColorAt(1, QColor(196, 210, 198));
    p.setBrush(g);
    p.setPen(QPen(QColor(60, 70, 62), 1.5));
    p.drawPath(page);
    QPainterPath fold(QPointF(42, 3));
    fold.lineTo(42, 15);
    fold.lineTo(54, 15);
    p.setBrush(QColor(170, 186, 172));
    p.drawPath(fold);
    // The recording emblem is a dark film strip with four sprocket holes down each edge, 7.5 units
    // apart, under an amber play triangle.
    if (recording) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 44, 48));
        p.drawRect(QRectF(17, 22, 32, 30));
        p.setBrush(QColor(230, 230, 220));
        for (int k = 0; k < 4; ++k) {
            p.drawRect(QRectF(19, 24 + k * 7.5, 3, 4));
            p.drawRect(QRectF(44, 24 + k * 7.5, 3, 4));
        }
        QPolygonF play;
        play << QPointF(27, 28) << QPointF(40, 37) << QPointF(27, 46);
        p.setBrush(kAmber);
        p.drawPolygon(play);
    } else {
        // Since the painter is already scaled by size/64, 64/size units come to one device pixel,
        // which is the minimum limb width passed for icons under 48; at size 16 that is 4 units.
        zibbit(p, QPointF(33, 40), 0.38, 0, QColor(60, 140, 80), size < 48 ? 1.0 * 64 / size : 0);
    }
    return img;
}

// The hicolor theme tree under `out`: the application icon at the usual
// sizes and the file type icons, named for the application id and for the
// MIME types of program files and recordings.
bool save_icons(const QString& out, const QString& appId) {
    // Each size gets a directory named like 48x48 holding apps and mimetypes subdirectories, and a
    // failure to create either ends the run with false.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        QString dir = QString("%1/hicolor/%2x%2").arg(out).arg(size);
        if (!QDir().mkpath(dir + "/apps") || !QDir().mkpath(dir + "/mimetypes")) return false;
        // save writes relative to outDir, so it must point at this size's directory before the
        // saves below.
        outDir = dir;
        if (!save(app_icon(size), qPrintable("apps/" + appId + ".png"))) return false;
        // Of the listed sizes, only 512 is above 256, so the file type icons stop at 256 while the
        // application icon also gets 512.
        if (size > 256) continue;
        if (!save(document_icon(size, false), "mimetypes/application-x-mandibax-program.png") ||
            !save(document_icon(size, true), "mimetypes/application-x-mandibax-recording.png"))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The QGuiApplication is created first because QPainter needs a running Qt GUI application to
    // render text.
    QGuiApplication app(argc, argv);
    // Exactly four arguments beginning with --icons select the icon tree; anything else draws the
    // pictures into argv[1], or into resources when no argument is given.
    if (argc == 4 && QString(argv[1]) == "--icons") return save_icons(argv[2], argv[3]) ? 0 : 1;
    outDir = argc > 1 ? argv[1] : "resources";
    QDir().mkpath(outDir);
    // The && chain stops at the first picture that fails to save, leaving later ones unwritten,
    // and ok records whether every save succeeded.
    bool ok = save(title_picture(), "title_400.png") && save(load_picture(), "load_401.png") &&
              save(tournament_picture(), "tournament_403.png") &&
              save(splash_picture(), "splash_402.png") && save(intro_picture(), "intro.png") &&
              save(credits_picture(), "credits.png") &&
              save(light(QColor(40, 52, 44), false), "light_off_80.png") &&
              save(light(QColor(40, 200, 70), true), "light_on_81.png") &&
              save(light(QColor(240, 210, 30), true), "light_marked_83.png");
    // words and files are parallel arrays: word k and emblem k go into files[k], so the Battle
    // button is saved as button_setup.png.
    const char* words[] = {"Viewer", "Battle", "Editor", "Exit", "Credits"};
    const char* files[] = {"button_viewer.png", "button_setup.png", "button_editor.png",
                           "button_exit.png", "button_credits.png"};
    // The loop also stops at the first failed save, and is skipped entirely if an earlier picture
    // failed.
    for (int k = 0; k < 5 && ok; ++k) ok = save(title_button(words[k], k), files[k]);
    return ok ? 0 : 1;
}
