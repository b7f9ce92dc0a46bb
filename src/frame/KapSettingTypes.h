// Enumerations shared by the exported widget, the page factory and the pages.
#pragma once

#include <QMetaType>

// Which configuration page the host asks for (passed as int).
enum KapConfigType {
    KapConfigDetect = 0,                    // detect the page from the device type
    KapConfigGeneral = 1,
    KapConfigFace = 2,
    KapConfigIntelliTrackSD = 4,
    KapConfigMasterSlave = 7,
    KapConfigPlate = 8,
    KapConfigPlatePic = 9,
    KapConfigTrafficEvent = 10,
    KapConfigMultiSceneTrafficEvent = 11,
    KapConfigMasterSlaveTrafficEvent = 12,
    KapConfigPeopleCounter = 13,
    KapConfigIntelliTrackTrafficEvent = 14,
    KapConfigSmartIPC = 15,
    KapConfigFaceDetection = 16,
    KapConfigFaceRecognition = 17,
    KapConfigATM = 18,
    KapConfigSD = 19,
    KapConfigIPC = 20,
};

// Outcome a page reports to the host.
enum KapSettingResult {
    KapApplySuccess = 0,
    KapApplyFailed = 1,
    KapSaveSuccess = 2,
    KapSaveFailed = 3,
    KapReturnBack = 4,
    KapPageError = 5,
};

Q_DECLARE_METATYPE(KapConfigType)
Q_DECLARE_METATYPE(KapSettingResult)
