#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrelle"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavrelle"));
    window.resize(777, 540);
    window.show();
    return app.exec();
}
