// The household driven from the command line only, as a user binding shortcuts would: the real
// `corvane` binary against a simulated household of three rooms.
#include "base/preferences.h"
#include "simwebservices.h"
#include "testutil.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using namespace corvane::sim;
using namespace corvane::test;

class TestCommandLine : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimHousehold> m_house;
    QTemporaryDir m_profile;

    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    // `environment` adds variables to the test's own; an empty value removes one.
    Run corvane(const QStringList &arguments, const QHash<QString, QString> &environment = {})
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANE_NETWORK"), m_house->network());
        env.insert(QStringLiteral("CORVANE_PROFILE"), m_profile.path());
        for (auto it = environment.begin(); it != environment.end(); ++it) {
            if (it.value().isEmpty())
                env.remove(it.key());
            else
                env.insert(it.key(), it.value());
        }
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(CORVANE_BINARY), arguments);
        // The simulated speakers live in this process: keep its event loop turning meanwhile.
        QDeadlineTimer deadline(30000);
        while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(10);
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            return Run{-2, {}, QStringLiteral("timed out")};
        }
        return Run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                   QString::fromUtf8(process.readAllStandardError()).trimmed()};
    }

    SimSpeaker *room(const char *name) { return m_house->speaker(QString::fromUtf8(name)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_profile.isValid());
        for (int attempt = 0; attempt < 20 && !m_house; ++attempt) {
            auto house = std::make_unique<SimHousehold>(randomLoopbackPrefix());
            SimSpeaker *salon = house->addSpeaker({.uuid = QStringLiteral("RINCON_A1A1A1A1A1A101400"), .roomName = QStringLiteral("Salon"),
                                                   .modelName = QStringLiteral("Sonos Era 300"), .modelNumber = QStringLiteral("S41")});
            salon->setQueue(catalogueSongs(), 1);
            house->addSpeaker({.uuid = QStringLiteral("RINCON_B2B2B2B2B2B201400"), .roomName = QStringLiteral("Cuisine"),
                               .modelName = QStringLiteral("Sonos One"), .modelNumber = QStringLiteral("S18")});
            house->addSpeaker({.uuid = QStringLiteral("RINCON_C3C3C3C3C3C301400"), .roomName = QStringLiteral("Bureau"),
                               .modelName = QStringLiteral("Sonos Port"), .modelNumber = QStringLiteral("S23"), .hasAudioIn = true});
            house->addStandardFavorites(true);
            if (house->startAll())
                m_house = std::move(house);
        }
        QVERIFY(m_house);
        // The kitchen was found before: shortcuts start from it.
        qputenv("CORVANE_PROFILE", m_profile.path().toUtf8());
        Preferences preferences;
        preferences.setKnownSpeakerIPs({room("Cuisine")->config().ip});
        preferences.sync();
    }

    void discover()
    {
        const Run run = corvane({QStringLiteral("discover")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(QStringLiteral("Enceinte trouvée : Cuisine (Sonos One, %1)").arg(room("Cuisine")->config().ip)), qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("  Bureau : Bureau (Sonos Port, ")));
        QVERIFY(run.out.contains(QStringLiteral("  Salon : Salon (Sonos Era 300, ")));
    }

    void joinTheLivingRoom()
    {
        const Run groups = corvane({QStringLiteral("speaker"), room("Cuisine")->config().ip, QStringLiteral("groups")});
        QCOMPARE(groups.exitCode, 0);
        QCOMPARE(groups.out.count(QLatin1Char('\n')), 3); // the heading and three groups

        const Run join = corvane({QStringLiteral("speaker"), room("Cuisine")->config().ip, QStringLiteral("join"), QStringLiteral("salon")});
        QCOMPARE(join.exitCode, 0);
        QCOMPARE(join.out, QStringLiteral("L'enceinte a rejoint le groupe « Salon »."));
        QCOMPARE(m_house->coordinatorOf(room("Cuisine")), room("Salon"));
        QCOMPARE(m_house->coordinatorOf(room("Bureau")), room("Bureau"));
    }

    void playAFavoriteOnTheGroup()
    {
        const Run run = corvane({QStringLiteral("favorite"), QStringLiteral("radio")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("Lecture de Radio Gardon FM."));
        // The kitchen was found, but its group is led by the living room.
        QCOMPARE(room("Salon")->transport(), SimSpeaker::Transport::Playing);
        QCOMPARE(room("Salon")->transportURI(), QStringLiteral("x-rincon-mp3radio://127.0.0.1/gardon.mp3"));
        QVERIFY(actionsOf(*room("Cuisine")).count(QStringLiteral("SetAVTransportURI")) == 1); // only its join
        QCOMPARE(room("Bureau")->transport(), SimSpeaker::Transport::Stopped);
    }

    void setASleepTimer()
    {
        const Run run = corvane({QStringLiteral("sleep"), QStringLiteral("45")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("La musique s'arrêtera dans 45 minutes."));
        const int left = room("Salon")->sleepSecondsLeft().value_or(0);
        QVERIFY(left > 44 * 60 && left <= 45 * 60);
        QCOMPARE(room("Cuisine")->sleepSecondsLeft(), std::nullopt);
    }

    void leaveTheGroup()
    {
        const Run run = corvane({QStringLiteral("speaker"), room("Cuisine")->config().ip, QStringLiteral("leave")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(m_house->coordinatorOf(room("Cuisine")), room("Cuisine"));
        QCOMPARE(room("Salon")->transport(), SimSpeaker::Transport::Playing);

        // Alone again, the kitchen is what the shortcuts control.
        const Run pause = corvane({QStringLiteral("play-pause")});
        QCOMPARE(pause.exitCode, 1);
        QCOMPARE(pause.err, QStringLiteral("L'enceinte a refusé la demande (code 701)."));
        QCOMPARE(room("Salon")->transport(), SimSpeaker::Transport::Playing);
    }

    // No developer token: "restricted" alone would leave the person stuck.
    void catalogWithoutDeveloperToken_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("key"); // what is configured instead of a token
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("firstLine");
        const QString missing = QStringLiteral("Sans jeton de développeur MusicKit, Corvane cherche dans le catalogue public d'Apple Music");
        QTest::newRow("status, nothing configured") << QStringList{"status"} << "" << 0 << missing;
        QTest::newRow("status, the key file is not there") << QStringList{"status"} << "absent" << 0 << "La clé MusicKit %1 ne peut pas être lue";
        QTest::newRow("status, the key without its ids") << QStringList{"status"} << "no ids" << 0
                                                          << "La clé MusicKit %1 est indiquée, mais il manque son identifiant de clé.";
        QTest::newRow("status, not a key") << QStringList{"status"} << "garbage" << 0 << "Le fichier %1 n'est pas une clé MusicKit .p8 utilisable.";
        QTest::newRow("the library") << QStringList{"library", "songs"} << "" << 1 << missing;
        QTest::newRow("authorize opens no browser") << QStringList{"authorize"} << "" << 1 << missing;
    }
    void catalogWithoutDeveloperToken()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, key);
        QFETCH(int, exitCode);
        QFETCH(QString, firstLine);
        QTemporaryDir folder;
        const QString keyFile = folder.filePath(QStringLiteral("AuthKey.p8"));
        if (key == QLatin1String("garbage") || key == QLatin1String("no ids")) {
            QFile file(keyFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("-----BEGIN PRIVATE KEY-----\nnot a key\n-----END PRIVATE KEY-----\n");
        }
        QHash<QString, QString> environment{{QStringLiteral("CORVANE_DEVELOPER_TOKEN"), QString()},
                                            {QStringLiteral("CORVANE_MUSICKIT_KEY_FILE"), key.isEmpty() ? QString() : keyFile},
                                            {QStringLiteral("CORVANE_MUSICKIT_KEY_ID"), key == QLatin1String("garbage") ? QStringLiteral("ABC123DEFG") : QString()},
                                            {QStringLiteral("CORVANE_MUSICKIT_TEAM_ID"), key == QLatin1String("garbage") ? QStringLiteral("TEAM123456") : QString()},
                                            {QStringLiteral("CORVANE_APPLE_MUSIC_ORIGIN"), QStringLiteral("http://127.0.0.1:9")},
                                            {QStringLiteral("CORVANE_ITUNES_SEARCH_ORIGIN"), QStringLiteral("http://127.0.0.1:9")},
                                            {QStringLiteral("CORVANE_CATALOG_COUNTRY"), QStringLiteral("be")}};
        const Run run = corvane(QStringList{QStringLiteral("catalog")} + arguments, environment);
        QCOMPARE(run.exitCode, exitCode);
        // Scripts still read the status on stdout; the explanation is for the person.
        QCOMPARE(run.out, exitCode == 0 ? QStringLiteral("{\"search\":\"public\",\"status\":\"restricted\",\"storefront\":\"be\",\"tokenStorage\":\"file\"}")
                                        : QString());
        if (firstLine.contains(QLatin1String("%1")))
            firstLine = firstLine.arg(keyFile);
        QVERIFY2(run.err.startsWith(firstLine), qPrintable(run.err));
        for (const char *needed : {"CORVANE_DEVELOPER_TOKEN", "CORVANE_MUSICKIT_KEY_FILE", "CORVANE_MUSICKIT_KEY_ID", "CORVANE_MUSICKIT_TEAM_ID",
                                   "[origins]", ".p8", "la recherche du catalogue, les enceintes, les favoris, la radio"})
            QVERIFY2(run.err.contains(QString::fromUtf8(needed)), needed);
        QVERIFY2(run.err.contains(m_profile.path() + QStringLiteral("/config/Corvane.ini")), qPrintable(run.err));
        QVERIFY(!run.err.contains(QStringLiteral("Ouvrez cette page")));
    }

    // Without a token, the catalogue is still searched (Apple's public search) and played on a
    // group through the household's own account.
    void theCatalogueWithoutToken()
    {
        SimWebServices web;
        QVERIFY(web.start());
        const QHash<QString, QString> environment{{QStringLiteral("CORVANE_DEVELOPER_TOKEN"), QString()},
                                                  {QStringLiteral("CORVANE_ITUNES_SEARCH_ORIGIN"), web.origin().toString()},
                                                  {QStringLiteral("CORVANE_CATALOG_COUNTRY"), QStringLiteral("fr")}};
        const Run search = corvane({QStringLiteral("catalog"), QStringLiteral("search"), QStringLiteral("Phares")}, environment);
        QCOMPARE(search.exitCode, 0);
        QVERIFY2(search.out.startsWith(QStringLiteral("{\"album\":")), qPrintable(search.out));
        QVERIFY(search.out.contains(QStringLiteral("\"type\":\"song\"")));
        QVERIFY(search.out.contains(QStringLiteral("\"type\":\"artist\"")));
        QCOMPARE(web.requested(), QStringList{"/search"});

        // A song by its id, on the group of the speaker named: the kitchen plays it.
        const QString songID = songIDOf(catalogueSongs().first().uri);
        SimSpeaker *kitchen = room("Cuisine");
        kitchen->clearReceived();
        const Run song = corvane({QStringLiteral("speaker"), kitchen->config().ip, QStringLiteral("play"), QStringLiteral("song:") + songID}, environment);
        QCOMPARE(song.exitCode, 0);
        QVERIFY2(song.out.startsWith(QStringLiteral("Lecture de « ") + catalogueSongs().first().title), qPrintable(song.out));
        QCOMPARE(kitchen->transport(), SimSpeaker::Transport::Playing);
        QVERIFY(!kitchen->queue().isEmpty());
        QVERIFY(kitchen->queue().first().uri.contains(QStringLiteral("song%3a") + songID, Qt::CaseInsensitive));

        // An album: the container, with its title from the catalogue.
        const Run album = corvane({QStringLiteral("speaker"), kitchen->config().ip, QStringLiteral("play"), QStringLiteral("album:1609934400")},
                                  environment);
        QCOMPARE(album.exitCode, 0);
        QVERIFY2(album.out.contains(QStringLiteral("« Villes de nuit »")), qPrintable(album.out));

        // Not an item: nothing sent.
        kitchen->clearReceived();
        const Run wrong = corvane({QStringLiteral("speaker"), kitchen->config().ip, QStringLiteral("play"), QStringLiteral("playlist:pl.1")}, environment);
        QCOMPARE(wrong.exitCode, 2);
        QVERIFY(kitchen->received().isEmpty());
    }

    void errorsGoToStandardError()
    {
        const Run run = corvane({QStringLiteral("speaker"), QStringLiteral("not-an-address"), QStringLiteral("play")});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.startsWith(QStringLiteral("« not-an-address » n'est pas une adresse IPv4.")));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
