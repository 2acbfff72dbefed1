// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "lutexportdialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Asks for a file name and a table size and gives both back as the widgets hold them; nothing is
// written to disk here. A change of the path, typed or picked in the file dialog, goes through the
// line edit's textChanged signal to updateControls(), which decides whether OK and the rows can be
// used. The spin boxes keep both counts within the limits of lutexport.h.
const char lutFilter[] = "PNG strip (*.png);;CSV table (*.csv)";

} // namespace

LutExportDialog::LutExportDialog(const QString &path, const LutSize &size, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Export look-up table"));
    auto *form = new QFormLayout(this);
    m_path = new QLineEdit(path, this);
    m_path->setObjectName(QStringLiteral("lutPath"));
    auto *browse = new QPushButton(tr("Browse..."), this);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_path, 1);
    fileRow->addWidget(browse);
    form->addRow(tr("File (.png or .csv):"), fileRow);
    m_entries = new QSpinBox(this);
    m_entries->setObjectName(QStringLiteral("lutEntries"));
    // The range has to come before the value: a QSpinBox starts with 0 to 99 and clamps, so 256
    // entries set first would become 99.
    m_entries->setRange(1, maxLutEntries);
    m_entries->setValue(size.entries);
    form->addRow(tr("Entries:"), m_entries);
    m_rows = new QSpinBox(this);
    m_rows->setObjectName(QStringLiteral("lutRows"));
    m_rows->setRange(1, maxLutRows);
    m_rows->setValue(size.rows);
    m_rows->setToolTip(tr("1 for a strip to sample from, 32 for one to look at"));
    form->addRow(tr("PNG rows:"), m_rows);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    m_ok = buttons->button(QDialogButtonBox::Ok);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_path, &QLineEdit::textChanged, this, [this]() { updateControls(); });
    connect(browse, &QPushButton::clicked, this, [this]() {
        const QString chosen = QFileDialog::getSaveFileName(this, windowTitle(), m_path->text(),
                                                            QString::fromLatin1(lutFilter));
        // A cancelled file dialog returns an empty string, and the path then stays as it was.
        if (!chosen.isEmpty())
            m_path->setText(chosen);
    });
    // The initial path was set before textChanged was connected, so the first state is computed
    // here, once m_ok exists.
    updateControls();
}

QString LutExportDialog::path() const
{
    return m_path->text();
}

LutSize LutExportDialog::size() const
{
    return LutSize {m_entries->value(), m_rows->value()};
}

void LutExportDialog::updateControls()
{
    LutFormat format;
    QString error;
    const bool known = lutFormatForPath(m_path->text(), &format, &error);
    m_ok->setEnabled(known);
    // The && keeps format from being read when the name was not recognised and it was never set. A
    // .csv name leaves OK on and the rows off; an unknown extension turns both off.
    m_rows->setEnabled(known && format == LutFormat::Png);
}
