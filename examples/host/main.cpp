// Creates the module's setting widget as a video client would, styles it from
// the installed style directory and shows it once.
#include <QApplication>
#include <QTimer>

#include "QKapSettingWidget.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QKapSettingWidget widget;
    widget.SetViewStyle(QStringLiteral(KAPSETTING_STYLE_DIR), QStringLiteral("KapSetting.qss"));
    widget.SetChannelNum(1);
    widget.resize(800, 600);
    widget.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
