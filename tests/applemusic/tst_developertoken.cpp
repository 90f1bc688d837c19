#include "applemusic/developertoken.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

using namespace corvane;

namespace {

EVP_PKEY *newKey(const char *curve)
{
    return EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", curve);
}

QByteArray pkcs8(EVP_PKEY *key)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    QByteArray pem(data, size);
    BIO_free(bio);
    return pem;
}

QByteArray fromBase64Url(const QByteArray &text)
{
    return QByteArray::fromBase64(text, QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// OpenSSL's own verdict on the JWT signature, rebuilt into DER from r||s.
bool verifies(EVP_PKEY *key, const QByteArray &token)
{
    const QList<QByteArray> parts = token.split('.');
    const QByteArray input = parts[0] + '.' + parts[1];
    const QByteArray raw = fromBase64Url(parts[2]);
    if (raw.size() != 64)
        return false;
    ECDSA_SIG *signature = ECDSA_SIG_new();
    ECDSA_SIG_set0(signature, BN_bin2bn(reinterpret_cast<const unsigned char *>(raw.constData()), 32, nullptr),
                   BN_bin2bn(reinterpret_cast<const unsigned char *>(raw.constData()) + 32, 32, nullptr));
    unsigned char *der = nullptr;
    const int derLength = i2d_ECDSA_SIG(signature, &der);
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    const bool ok = EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, key) == 1
        && EVP_DigestVerify(context, der, size_t(derLength), reinterpret_cast<const unsigned char *>(input.constData()),
                            size_t(input.size())) == 1;
    EVP_MD_CTX_free(context);
    OPENSSL_free(der);
    ECDSA_SIG_free(signature);
    return ok;
}

} // namespace

class TestDeveloperToken : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mintsAVerifiableToken()
    {
        EVP_PKEY *key = newKey("P-256");
        const QDateTime issued = QDateTime::fromSecsSinceEpoch(1796000000, Qt::UTC);
        // Several tokens, so that r or s with a leading zero byte gets its padding checked too.
        for (int i = 0; i < 20; ++i) {
            const auto token = DeveloperToken::mint(pkcs8(key), QStringLiteral("ABC123DEFG"), QStringLiteral("TEAM456XYZ"), issued);
            QVERIFY(token);
            const QList<QByteArray> parts = token->split('.');
            QCOMPARE(parts.size(), 3);
            QVERIFY(!token->contains('=') && !token->contains('+') && !token->contains('/'));
            const QJsonObject header = QJsonDocument::fromJson(fromBase64Url(parts[0])).object();
            QCOMPARE(header.value(QLatin1String("alg")).toString(), QStringLiteral("ES256"));
            QCOMPARE(header.value(QLatin1String("kid")).toString(), QStringLiteral("ABC123DEFG"));
            const QJsonObject claims = QJsonDocument::fromJson(fromBase64Url(parts[1])).object();
            QCOMPARE(claims.value(QLatin1String("iss")).toString(), QStringLiteral("TEAM456XYZ"));
            QCOMPARE(claims.value(QLatin1String("iat")).toInteger(), 1796000000);
            const qint64 lifetime = claims.value(QLatin1String("exp")).toInteger() - 1796000000;
            QVERIFY(lifetime > 0 && lifetime <= 15777000); // at most six months
            QVERIFY(verifies(key, *token));
        }
        EVP_PKEY_free(key);
    }

    void refusesUnusableKeys_data()
    {
        QTest::addColumn<QByteArray>("pem");
        QTest::addColumn<QString>("keyId");
        QTest::newRow("not a key") << QByteArray("-----BEGIN PRIVATE KEY-----\nbm90IGEga2V5\n-----END PRIVATE KEY-----\n") << "K";
        QTest::newRow("another curve") << QByteArray("P-384") << "K";
        QTest::newRow("no key id") << QByteArray("P-256") << "";
    }
    void refusesUnusableKeys()
    {
        QFETCH(QByteArray, pem);
        QFETCH(QString, keyId);
        EVP_PKEY *key = nullptr;
        if (pem.startsWith("P-")) {
            key = newKey(pem.constData());
            pem = pkcs8(key);
        }
        QCOMPARE(DeveloperToken::mint(pem, keyId, QStringLiteral("TEAM")), std::nullopt);
        EVP_PKEY_free(key);
    }
};

QTEST_GUILESS_MAIN(TestDeveloperToken)
#include "tst_developertoken.moc"
