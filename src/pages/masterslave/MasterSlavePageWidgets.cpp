#include "MasterSlavePageWidgets.h"

#include "QKapUiLoader.h"
#include "QMasterSlaveCalibWidget.h"
#include "QMasterSlaveParkingWidget.h"
#include "QSlavePlateWidget.h"

void RegisterMasterSlavePageWidgets()
{
    QKapUiLoader::AddCustomWidget("QMasterSlaveCalibWidget",
                                  &QKapUiLoader::MakeStyled<QMasterSlaveCalibWidget>);
    QKapUiLoader::AddCustomWidget("QMasterSlaveParkingWidget",
                                  &QKapUiLoader::MakeStyled<QMasterSlaveParkingWidget>);
    QKapUiLoader::AddCustomWidget("QSlavePlateWidget", &QKapUiLoader::MakeStyled<QSlavePlateWidget>);
}
