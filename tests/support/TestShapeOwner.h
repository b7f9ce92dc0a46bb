// Pages own their shapes, not the shape editors that draw them. A test hands
// each shape it makes to Own(), which deletes it when the application ends,
// long after every editor that held it.
#pragma once

#include <QCoreApplication>
#include <QObject>

inline QObject* TestShapeOwner()
{
    static QObject* owner = nullptr;
    if (!owner) {
        owner = new QObject;
        qAddPostRoutine([] {
            delete owner;
            owner = nullptr;
        });
    }
    return owner;
}

template <class T>
T* Own(T* shape)
{
    shape->setParent(TestShapeOwner());
    return shape;
}
