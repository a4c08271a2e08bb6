/*
 * Supplies the dialogs behind IFileDialogs: FileDialogs() returns the implementation installed
 * with SetFileDialogs, or a built-in one that opens the platform's file dialog, and GetColor opens
 * the colour dialog. FilterToQt turns the pipe-separated filter into Qt's ";;" form before the
 * file dialog gets it.
 */
#include "FileDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QStringList>

namespace {

class TPlatformFileDialogs : public IFileDialogs
{
public:
    QString GetOpenFileName(QWidget *parent,
                            const QString &caption,
                            const QString &filter,
                            const QString &folder) override
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, FilterToQt(filter));
    }
};

// Lives for the whole program, so FileDialogs() can always return a reference; a non-null
// g_installed takes its place.
TPlatformFileDialogs g_platformDialogs;
IFileDialogs *g_installed = nullptr;

} // namespace

bool IFileDialogs::GetColor(QWidget *parent, QColor &colour)
{
    const QColor chosen = QColorDialog::getColor(colour, parent);
    if (!chosen.isValid())
        return false;
    colour = chosen;
    return true;
}

IFileDialogs &FileDialogs()
{
    return g_installed ? *g_installed : g_platformDialogs;
}

void SetFileDialogs(IFileDialogs *dialogs)
{
    g_installed = dialogs;
}

QString FilterToQt(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Reads the parts as description and pattern pairs; an odd trailing description is dropped.
    // For example, "Images|*.png;*.bmp|X" gives "Images (*.png *.bmp)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last parentheses of an entry, so a
        // description that already shows them ("PNG (*.png)") still works.
        entries << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}
