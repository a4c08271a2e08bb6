#pragma once

#include "contactlist/PluginSkin.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QString>

// Draws the glyph a request picks, as the contact-list plug-in does: nine
// pieces of an image or a fragment of one (stretched or tiled), or a solid
// colour, with the glyph's constant alpha, and then the text objects drawn on
// that glyph. Pictures and fitted glyphs are kept for the next drawing.
class TMirandaGlyphPainter
{
public:
    // `imageFolder`: where the skin's images are; `builtinImage`: the picture
    // "*%.tga" names stand for (empty: they draw nothing).
    void SetSkin(const TPluginSkin *skin, const QString &imageFolder, const QString &builtinImage);
    void SetFast(bool fast) { m_fast = fast; }
    // What "%Profile%" shows in text objects.
    void SetProfile(const QString &profile) { m_profile = profile; }

    // Draws what the request picks into `rect`; false when nothing was drawn
    // (no match, a missing or Skip object, an image that does not load).
    // `winner` receives the index of the winning selector, or -1.
    bool
    Draw(QPainter &painter, const TPluginMask &request, const QRect &rect, int *winner = nullptr);
    // Draws one glyph and its text objects.
    bool DrawGlyph(QPainter &painter, const TPluginGlyph &glyph, const QRect &rect);

    // The text of a text object with its variables replaced.
    QString ExpandText(const QString &text) const;

private:
    QImage Source(const TPluginGlyph &glyph);
    QImage Picture(const QString &file);
    void DrawTexts(QPainter &painter, const TPluginGlyph &glyph, const QRect &rect);

    const TPluginSkin *m_skin = nullptr;
    QString m_folder;
    QString m_builtin;
    QString m_profile = QStringLiteral("Default");
    bool m_fast = false;
    QHash<QString, QString> m_files; // lower-case name -> name in the folder
    QHash<QString, QImage> m_pictures; // by path
    QHash<QString, QImage> m_fitted; // "glyph|w|h"
};
