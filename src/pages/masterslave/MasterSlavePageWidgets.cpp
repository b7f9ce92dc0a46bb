#include "MasterSlavePageWidgets.h"

#include "QKapUiLoader.h"
#include "QMasterSlaveCalibWidget.h"

void RegisterMasterSlavePageWidgets()
{
    QKapUiLoader::AddCustomWidget("QMasterSlaveCalibWidget",
                                  &QKapUiLoader::MakeStyled<QMasterSlaveCalibWidget>);
}
