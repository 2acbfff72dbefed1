// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_LUTEXPORTDIALOG_H
#define GRADIENT_EDITOR_LUTEXPORTDIALOG_H

#include "lutexport.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

// File > Export Look-up Table: asks for the file (.png or .csv, with a Browse button) and the
// size of the table. OK is enabled for a file of a known format; the rows apply to PNG strips
// only.
class LutExportDialog : public QDialog
{
    Q_OBJECT

public:
    LutExportDialog(const QString &path, const LutSize &size, QWidget *parent = nullptr);

    QString path() const;
    LutSize size() const;

private:
    void updateControls();

    QLineEdit *m_path = nullptr;
    QSpinBox *m_entries = nullptr;
    QSpinBox *m_rows = nullptr;
    QPushButton *m_ok = nullptr;
};

#endif // GRADIENT_EDITOR_LUTEXPORTDIALOG_H
