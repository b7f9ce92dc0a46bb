/*
 * Ties three page classes to the class names that forms use for them, so it has to run before a
 * form naming one is loaded.
 */
#include "TrafficPageWidgets.h"

#include "QIPCTrafficEventWidget.h"
#include "QSDTrafficEventWidget.h"
#include "QIntelliTrackParkingWidget.h"
#include "QKapUiLoader.h"

void RegisterTrafficPageWidgets()
{
    QKapUiLoader::AddCustomWidget("QIPCTrafficEventWidget", &QKapUiLoader::MakeStyled<QIPCTrafficEventWidget>);
    QKapUiLoader::AddCustomWidget("QSDTrafficEventWidget", &QKapUiLoader::MakeStyled<QSDTrafficEventWidget>);
    QKapUiLoader::AddCustomWidget("QIntelliTrackParkingWidget",
                                  &QKapUiLoader::MakeStyled<QIntelliTrackParkingWidget>);
}
