// Helpers of the teacher's page tests: finding a page's controls by name and saving what they show.
#pragma once

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace izpit::test {

template <typename T> T* Find(QWidget& page, const QString& name) {
    T* w = page.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << "no control " << name.toStdString();
    return w;
}

// The page as it is on screen, at the size a teacher's 1024x768 screen leaves it, saved for the guide.
inline QImage Shot(QWidget& page, const QString& name) {
    const QImage image = page.grab().toImage();
    QDir().mkpath(QStringLiteral(IZPIT_SCREENSHOTS));
    image.save(QStringLiteral(IZPIT_SCREENSHOTS "/") + name + QStringLiteral(".png"));
    return image;
}

} // namespace izpit::test
