#pragma once

#include <QString>
#include <QStringList>

// The print queue that hands number sets to the playslip printing window: "printqueue.dat"
// in the "Temp Files" folder of the data folder, always there whatever the default file
// location says. Line 1 is the lottery's LOTID (a virtual lottery's own, beginning with "V";
// the reader maps it to a member), then one number set per line exactly as listed: "-"
// stays "-" and bonus parts stay in the line.
namespace PrintQueue {

QString Path();

QString Contents(const QString &lotteryId, const QStringList &numberSets);

// Replaces the queue with `numberSets` of the lottery `lotteryId`. False when the file
// could not be written (the "Temp Files" folder is missing, say), with the reason in
// `error` (with the path); an earlier queue is then left as it was.
bool Write(const QString &lotteryId, const QStringList &numberSets, QString *error);

} // namespace PrintQueue
