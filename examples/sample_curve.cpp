// Reads a curve text (default "0;0;0.5;1;1;0.25") and prints the curve sampled at n points.
#include <vorlaqtgui/spline.h>

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    Spline curve;
    curve.fromString(args.size() > 1 ? args.at(1) : QStringLiteral("0;0;0.5;1;1;0.25"));
    const int n = args.size() > 2 ? args.at(2).toInt() : 20;
    // Text that isn't a number gives n = 0. The test also keeps a negative n from turning into a
    // huge size_t.
    std::vector<double> samples(n > 0 ? std::size_t(n) : 0);
    curve.generateSpline(samples.data(), n);
    std::printf("curve %s, %d samples:\n", qPrintable(curve.toString()), n);
    // Prints i / n as the position: for n = 20 it runs from 0.000 to 0.950, not to 1.
    for (int i = 0; i < n; ++i)
        std::printf("%6.3f  %8.5f\n", double(i) / n, samples[std::size_t(i)]);
    return 0;
}
