// The render fixture at a device pixel ratio of 2: Qt's scale factor is set
// before the window system starts, as a 2x desktop sets it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

int main(int argc, char **argv) {
    qputenv("QT_SCALE_FACTOR", QByteArrayLiteral("2"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
