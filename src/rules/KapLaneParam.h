// The traffic pages' in-memory record of one lane, edited in place by the
// lane parameter editor (QLaneParamConfigWidget).
#pragma once

#include <QString>
#include <QStringList>

class QIShapeBase;

// Line types of a lane's left and right boundary.
enum KapLaneLineType : int {
    KapLaneLineWhiteSolid = 1,
    KapLaneLineWhiteDotted = 2,
    KapLaneLineYellow = 3,
};

// Drive direction of a lane relative to the camera.
enum KapLaneDriveDirection : int {
    KapLaneApproach = 0,
    KapLaneLeave = 1,
};

struct tagLaneParam {
    int nLaneNumber = 0;                // counted from 0; shown from 1
    QIShapeBase* pLaneShape = nullptr;  // the lane's shape (not owned); named on save
    int nLeftLineType = KapLaneLineWhiteSolid;
    int nRightLineType = KapLaneLineWhiteSolid;
    QStringList lstDirections;          // of "Straight", "TurnLeft", "TurnRight", "U-Turn"
    int nDriveDirection = KapLaneApproach;
    QString strUpGoing;                 // name of the up-going direction
    QString strDownGoing;               // name of the down-going direction
};
