#include "KapVideoOperators.h"

#include <QObject>

#include "QKapVideoOperator.h"

namespace KapVideoOperators {

void Delete(QKapVideoOperator* video)
{
    if (!video)
        return;
    // The player must not call the draw function of a deleted operator.
    video->StopVideoDisplay();
    video->StopRealPlay();
    delete video;
}

bool IsPlaying(QKapVideoOperator* video)
{
    return video && video->IsVideoPlaying();
}

bool IsStarted(QKapVideoOperator* video)
{
    return video && video->IsRealPlaying();
}

void StopDisplay(QKapVideoOperator* video)
{
    if (video)
        video->StopVideoDisplay();
}

void StopRealPlay(QKapVideoOperator* video)
{
    if (video)
        video->StopRealPlay();
}

void ConnectState(QKapVideoOperator* video, QObject* receiver)
{
    if (video && receiver)
        QObject::connect(video, SIGNAL(CurrentVideoStateChanged(int,bool)), receiver,
                         SLOT(VideoCurrentStateChanged(int,bool)), Qt::UniqueConnection);
}

}  // namespace KapVideoOperators
