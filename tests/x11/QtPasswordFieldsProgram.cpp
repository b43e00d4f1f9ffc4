// A Qt window with a line edit and, after it, one in password mode, as login forms have
// them. The first has the focus; Tab moves it. Writes both texts, one a line, to the file
// named by the first argument whenever either changes.
#include <QApplication>
#include <QLineEdit>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) return 2;
    const QString report = QString::fromLocal8Bit(argv[1]);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* name = new QLineEdit;
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    layout->addWidget(name);
    layout->addWidget(password);
    const auto write = [&] {
        QSaveFile file(report);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write((name->text() + '\n' + password->text() + '\n').toUtf8());
        file.commit();
    };
    QObject::connect(name, &QLineEdit::textChanged, write);
    QObject::connect(password, &QLineEdit::textChanged, write);
    window.show();
    window.activateWindow();
    name->setFocus();
    write();
    return QApplication::exec();
}
