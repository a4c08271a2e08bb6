#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TMainForm;

// The options dialog ("Настройки"): the program-wide settings, each taking
// effect as soon as its control changes (the graphic editor, the preview
// offer, the image properties dialog, the rendering quality, the interface
// language, the visual theme, the tool-bar icon pack, the status icons of the
// contact-list preview, the tooltip's avatar size and icons), and the file
// associations of *.msf and *.tsf. The values reach the settings file when
// the program closes.
class TOptionsForm : public QDialog
{
    Q_OBJECT
public:
    // Created once, after the main window has scanned the languages and read
    // the settings; it becomes the main window's options dialog and one of
    // the windows its translation reaches.
    explicit TOptionsForm(TMainForm &mainForm);

    // The start-up's language step: selects CurrentLanguage (the built-in
    // language when it is empty) in the language box and, when the box has
    // entries, runs the language change once.
    void ApplyStartLanguage();

    void FormShow();
    void sComboBox1Change(); // visual theme
    void sComboBox2Change(); // rendering quality
    void sComboBox3Change(); // interface language
    void sCheckBox1Click();  // offer a preview picture before saving
    void sCheckBox2Click();  // tooltip status and protocol icons
    void ShowGroupsIconsClick();
    void ShowPropertiesDialogClick();
    void sSpinEdit1Change(); // tooltip avatar size
    void sSpeedButton1Click(); // register the file associations
    void sSpeedButton2Click(); // remove them
    void sSpeedButton3Click(); // the default graphic editor
    void sSpeedButton4Click(); // choose a graphic editor
    void sSpeedButton5Click(); // OK
    void sSpeedButton8Click(); // the standard tool-bar icons
    void sSpeedButton9Click(); // choose an icon library
    void BuiltinImageButtonClick();      // choose the plug-in's built-in image
    void BuiltinImageClearButtonClick(); // draw "*%.tga" glyphs from nothing

    // Shows the author and date of a language file under the language box.
    void ReadLangParams(const QString &langFile);
    // Shows the ten standard tool-bar icons.
    void LoadStandartIcons();
    // Shows the first ten icons of an icon library; false when it holds none.
    bool LoadIconsFromLibrary(const QString &lib);

    // What the graphic editor field shows for GraphEditorPath.
    static QString GraphEditorCaption();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *BuildGlobalTab();
    QWidget *BuildModernTab();
    QWidget *BuildTipperTab();
    QGroupBox *BuildGraphEditorGroup(QWidget *parent);
    QGroupBox *BuildLanguageGroup(QWidget *parent);
    QGroupBox *BuildIconsGroup(QWidget *parent);
    QGroupBox *BuildBuiltinImageGroup(QWidget *parent);
    void ShowBuiltinImage(const QString &path);
    void SetBuiltinImage(const QString &path);
    void FillLanguageBox();
    void ShowGraphEditor();
    void CentreOnMainWindow();
    void ShowIcons(const QList<QImage> &pictures);
    void ShowAssociationResult(bool ok, const QString &done, const QString &error);

    TMainForm &m_main;

    QTabWidget *sPageControl1 = nullptr;
    QLineEdit *GraphEditorEdit = nullptr;
    QToolButton *sSpeedButton3 = nullptr;
    QToolButton *sSpeedButton4 = nullptr;
    QCheckBox *sCheckBox1 = nullptr;
    QCheckBox *ShowPropertiesDialog = nullptr;
    QComboBox *sComboBox2 = nullptr;
    QComboBox *sComboBox3 = nullptr;
    QLabel *sLabel4 = nullptr; // language author
    QLabel *sLabel2 = nullptr; // language date
    QComboBox *sComboBox1 = nullptr;
    QToolButton *sSpeedButton1 = nullptr;
    QToolButton *sSpeedButton2 = nullptr;
    QLineEdit *ModernToolBarIconsEdit = nullptr;
    QToolButton *sSpeedButton8 = nullptr;
    QToolButton *sSpeedButton9 = nullptr;
    std::array<QLabel *, 10> m_icons{};
    QCheckBox *ShowGroupsIcons = nullptr;
    QLineEdit *BuiltinImageEdit = nullptr;
    QToolButton *BuiltinImageButton = nullptr;
    QToolButton *BuiltinImageClearButton = nullptr;
    QSpinBox *sSpinEdit1 = nullptr;
    QCheckBox *sCheckBox2 = nullptr;
    QToolButton *sSpeedButton5 = nullptr;
};
