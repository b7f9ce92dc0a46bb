// What the base page does with its live video operators: the stop-before-delete
// order and the state connection, in one place.
#pragma once

class QObject;
class QKapVideoOperator;

namespace KapVideoOperators {

// Stops the display and the real play, then deletes the operator.
void Delete(QKapVideoOperator* video);
bool IsPlaying(QKapVideoOperator* video);
// The operator plays a channel (its real play is open), whether frames come or not.
bool IsStarted(QKapVideoOperator* video);
void StopDisplay(QKapVideoOperator* video);
void StopRealPlay(QKapVideoOperator* video);
// Connects CurrentVideoStateChanged(int,bool) to the receiver's slot
// VideoCurrentStateChanged(int,bool).
void ConnectState(QKapVideoOperator* video, QObject* receiver);

}  // namespace KapVideoOperators
