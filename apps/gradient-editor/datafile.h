// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_DATAFILE_H
#define GRADIENT_EDITOR_DATAFILE_H

#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/mapanalysis.h>

#include <QImage>
#include <QString>
#include <QVector>

#include <vector>

// Data to design a map for: values read from a file, their histogram over the editor's range, a
// preview of two-dimensional data through the map, and ranges taken from the values.

// How a data file is to be read.
struct DataRequest
{
    QString type; // raw files: "float32" or "float64"; empty: told by the size
    int column = 0; // text columns: the column (1 is the first); 0: the first numeric column
    int width = 0; // raw files: the shape of two-dimensional data; 0: none
    int height = 0;
};

// The values of a data file, as float (NaN where a value is missing), in rows of width values
// for two-dimensional data (height rows; both 0 otherwise).
struct DataSet
{
    QString path;
    std::vector<float> values;
    int width = 0;
    int height = 0;
    double min = 0; // of the finite values
    double max = 0;
    qsizetype finite = 0; // how many values are finite
};

// Reads a data file: a NumPy .npy file (float32 or float64, little or big endian, any shape, C or
// Fortran order; told by its magic bytes), a text file of columns (.csv, .tsv, .txt, .dat: values
// separated by commas, semicolons, tabs or spaces; lines without a number in the column before the
// first value are headers), or else raw little-endian float32 or float64 values (the type from
// request.type, else from the size: a multiple of 4 bytes that is not one of 8 is float32; with a
// shape, the size of width x height values of either type tells). False with *error naming the
// file and what is wrong: unreadable, larger than the memory available, a truncated or
// mis-sized raw file, a .npy with a bad header or another dtype, a column without numbers, or no
// finite value at all.
bool readDataFile(const QString &path, const DataRequest &request, DataSet *data, QString *error);

// An end of a range taken from the data (its minimum, maximum or a percentile) as people read it:
// a value that is a float, as every datum is, becomes the double that the float's shortest text
// names (0.1 for the float nearest 0.1, which is 0.10000000149011612). That double rounds to the
// same float, and the data are compared with such an end as that float (dataHistogram,
// dataFractions, DataShares), so the range holds the same data. Any other value is returned as it
// is.
double dataRangeEnd(double value);

// The value below which a fraction p (0 to 1) of the finite values lies, to within 1.25 65536ths
// of their range: the shortest decimal within a quarter of a 65536th of the estimate.
double dataPercentile(const DataSet &data, double p);

// The histogram of the values over [lower, upper] in bins bins. An end that names a float (its text
// is that float's shortest text, as dataRangeEnd makes it) is taken as that float, so that the
// data's minimum and maximum count when the range is taken from them.
QVector<double> dataHistogram(const DataSet &data, double lower, double upper, int bins);

// Two-dimensional data through the gradient: each value's position in [lower, upper] (clamped)
// picks an entry of its 256-entry colour table (alpha composited over mid grey when shown); NaN is
// drawn in mid grey. Null for data that is not two-dimensional.
QImage dataPreview(const DataSet &data, const Gradient &gradient, bool alpha, double lower,
                   double upper);

// The fraction (0 to 1) of the finite values whose position (value - lower) / (upper - lower)
// falls in each stretch (from <= position <= to), in one pass over the values. NaN and infinities
// count in no stretch and not in the whole; with no finite value, or an empty or non-finite range,
// every fraction is 0. The ends are taken as dataHistogram takes them.
std::vector<double> dataFractions(const float *values, qsizetype n, double lower, double upper,
                                  const std::vector<VorlaQtGui::MapRange> &stretches);

// How many of the values are finite.
qsizetype finiteCount(const float *values, qsizetype n);

// The data's share in stretches of the map, as dataFractions gives it, read from a histogram of
// the values over the range (65536 bins), counted once: the share of a stretch is then found in
// constant time, whatever the number of values. Its resolution is two bins, 1/32768 of the
// range: a stretch takes the bins it touches and one more beyond each end, so that a share is
// never smaller than dataFractions' and larger only by values within 2/65536 of the range
// beyond the stretch's ends.
class DataShares
{
public:
    static constexpr int bins = 65536;

    // No data: every fraction is 0.
    DataShares() = default;
    // The histogram of n values, finite of them finite (see finiteCount), over lower .. upper.
    DataShares(const float *values, qsizetype n, qsizetype finite, double lower, double upper);

    // The fraction of the finite values in each stretch (positions 0 to 1).
    std::vector<double> fractions(const std::vector<VorlaQtGui::MapRange> &stretches) const;

    // The range the histogram was counted over.
    double lower() const { return m_lower; }
    double upper() const { return m_upper; }

private:
    double m_lower = 0.0;
    double m_upper = 0.0;
    qsizetype m_finite = 0;
    std::vector<qint64> m_below; // [b]: the values in the bins before b; empty: all fractions 0
};

#endif // GRADIENT_EDITOR_DATAFILE_H
