// SPDX-License-Identifier: MIT
// Run by the build: renders the program's icon, drawn as XPM, for the desktop's icon theme:
// PNGs at the given sizes (each pixel scaled up, so every size is the same picture) and an
// SVG of the same pixels.
//   render_icon ICON.xpm OUTPUT_PREFIX SIZE...
// writes OUTPUT_PREFIX-SIZE.png for each size and OUTPUT_PREFIX.svg.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

bool writeSvg(const QImage& image, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << image.width() << "\" height=\""
        << image.height() << "\" viewBox=\"0 0 " << image.width() << ' ' << image.height()
        << "\" shape-rendering=\"crispEdges\">\n";
    // One rectangle for each run of same-coloured pixels in a row.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            const QRgb pixel = image.pixel(x, y);
            int end = x + 1;
            while (end < image.width() && image.pixel(end, y) == pixel)
                ++end;
            if (qAlpha(pixel) != 0)
                out << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                    << "\" height=\"1\" fill=\"" << QColor(pixel).name() << "\"/>\n";
            x = end;
        }
    }
    out << "</svg>\n";
    return out.status() == QTextStream::Ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icon ICON.xpm OUTPUT_PREFIX SIZE...\n");
        return 2;
    }
    const QImage icon =
        QImage(QString::fromLocal8Bit(argv[1]), "XPM").convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QImage scaled =
            icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (size <= 0 || !scaled.save(prefix + QStringLiteral("-%1.png").arg(size), "PNG")) {
            std::fprintf(stderr, "render_icon: cannot write the %s pixel icon\n", argv[i]);
            return 1;
        }
    }
    if (!writeSvg(icon, prefix + QStringLiteral(".svg"))) {
        std::fprintf(stderr, "render_icon: cannot write the SVG icon\n");
        return 1;
    }
    return 0;
}
