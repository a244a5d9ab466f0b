#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendro"));
    QLabel label(QStringLiteral("Vendro"));
    label.show();
    return app.exec();
}
