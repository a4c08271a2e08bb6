/*
 * Provides a contact-list skin manager on a temporary work folder, with margins of 5, 20, 5 and 5
 * and a work root, plus file helpers: a PNG writer, a reader and a writer for CP1251 lines ending
 * in CRLF, and builders of image and solid-colour records.
 */
#include "ModernSkinFixture.h"

#include "core/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace testsupport {

ModernSkinFixture::ModernSkinFixture()
{
    QDir().mkpath(WorkDir());
    NewManager();
}

ModernSkinFixture::~ModernSkinFixture() = default;

TModernSkinManager &ModernSkinFixture::NewManager()
{
    // The old manager is destroyed before the new one is built, so the two never share the work
    // folder at the same time.
    m_manager.reset();
    m_manager = std::make_unique<TModernSkinManager>(WorkDir());
    m_manager->SetWorkRoot(WorkRoot());
    m_manager->SetLeftFreeSpace(5);
    m_manager->SetTopFreeSpace(20);
    m_manager->SetRightFreeSpace(5);
    m_manager->SetBottomFreeSpace(5);
    return *m_manager;
}

QString ModernSkinFixture::Path(const QString &relative) const
{
    return m_temp.path() + u'/' + relative;
}

void WriteImage(const QString &folder, const QString &name, int width, int height)
{
    QDir().mkpath(folder);
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(qRgba(40, 120, 200, 255));
    image.save(QDir(folder).filePath(name), "PNG");
}

void WriteSkinFile(const QString &fileName, const QStringList &lines)
{
    QFile file(fileName);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QString &line : lines)
        file.write(EncodeCp1251(line) + "\r\n");
}

QByteArray ReadBytes(const QString &fileName)
{
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QStringList ReadSkinFile(const QString &fileName)
{
    // A file that ends with CRLF splits into a trailing empty entry, which is dropped:
    // "a\r\nb\r\n" gives "a", "b", "" and then "a", "b".
    QStringList lines = DecodeCp1251(ReadBytes(fileName)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TParametrs ImageState(const QString &file, const QString &method, int alpha)
{
    TParametrs state;
    state.FileName = file;
    state.StrethMethod = method;
    state.Alpha = static_cast<quint16>(alpha);
    return state;
}

TParametrs SolidState(int red, int green, int blue, int alpha)
{
    TParametrs state;
    state.StrethMethod = QStringLiteral("Solid");
    state.ColorSolid = true;
    // The channel fields T, R and B take red, green and blue in that order, and Color packs all
    // three through MakeColor.
    state.T = static_cast<quint16>(red);
    state.R = static_cast<quint16>(green);
    state.B = static_cast<quint16>(blue);
    state.Color = MakeColor(red, green, blue);
    state.Alpha = static_cast<quint16>(alpha);
    return state;
}

} // namespace testsupport
