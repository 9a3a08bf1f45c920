/*
 * Makes and checks the stored program password. hashPassword joins the scheme, iteration count,
 * salt and PBKDF2-HMAC-SHA256 output with '$', with salt and hash in base64. checkPassword splits
 * such a value with parseHash and recomputes the hash from the typed text with the stored salt and
 * count. A value without the scheme prefix is read instead as scrambled clear text through
 * tryDeCodeText. needsRehash tells the caller when to write a fresh hash back through
 * writeStoredPassword.
 */
#include "Password.h"

#include "Errors.h"
#include "Program.h"
#include "Scramble.h"
#include "Settings.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace core
{

namespace
{

const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// A tampered setting must not make the login hang.
constexpr int MostIterations = 10000000;

QByteArray pbkdf2(const QString& clear, const QByteArray& salt, int iterations)
{
    const QByteArray utf8 = clear.toUtf8();
    QByteArray out(HashBytes, '\0');
    // OpenSSL answers 1 on success; any other answer becomes run-time error 5 rather than an
    // all-zero hash.
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), int(out.size()),
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw platform::RuntimeError(5, QStringLiteral("The password hash could not be computed"));
    return out;
}

struct StoredHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// The parts of a stored hash; false when the value is not one, or a broken one.
bool parseHash(const QString& stored, StoredHash* parts)
{
    const QStringList fields = stored.split(QLatin1Char('$'));
    if (fields.size() != 4 || fields.at(0) != Scheme)
        return false;
    bool ok = false;
    parts->iterations = fields.at(1).toInt(&ok);
    const auto decode = [](const QString& text, QByteArray* out) {
        const auto result =
            QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        *out = result.decoded;
        // Any character outside base64 fails the decode, and an empty salt or hash counts as
        // broken.
        return bool(result) && !out->isEmpty();
    };
    // The iteration count must parse and lie in 1 .. MostIterations before pbkdf2 ever runs with
    // it.
    return ok && parts->iterations > 0 && parts->iterations <= MostIterations &&
           decode(fields.at(2), &parts->salt) && decode(fields.at(3), &parts->hash);
}

bool isHashForm(const QString& stored)
{
    // A value that has the prefix but broken fields still counts as a hash, so it never falls back
    // to the scrambled reading.
    return stored.startsWith(Scheme + QLatin1Char('$'));
}

} // namespace

QString hashPassword(const QString& clear)
{
    QByteArray salt(SaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), int(salt.size())) != 1)
        throw platform::RuntimeError(5, QStringLiteral("No random salt could be made for the password"));
    return QStringList{Scheme, QString::number(PasswordIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(pbkdf2(clear, salt, PasswordIterations).toBase64())}
        .join(QLatin1Char('$'));
}

bool checkPassword(const QString& typed, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    if (!isHashForm(stored)) {
        const std::optional<QString> clear = tryDeCodeText(stored);
        // A value tryDeCodeText cannot unscramble gives no text, which matches nothing typed.
        return clear && typed == *clear;
    }
    StoredHash parts;
    // The length check ensures both buffers hold HashBytes before the comparison reads them.
    if (!parseHash(stored, &parts) || parts.hash.size() != HashBytes)
        return false;
    const QByteArray computed = pbkdf2(typed, parts.salt, parts.iterations);
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    return CRYPTO_memcmp(computed.constData(), parts.hash.constData(), HashBytes) == 0;
}

bool needsRehash(const QString& stored)
{
    StoredHash parts;
    if (!isHashForm(stored))
        return true;
    // A hash-form value that does not parse answers false; one with, say, 100000 iterations
    // against 600000 answers true.
    return parseHash(stored, &parts) && parts.iterations < PasswordIterations;
}

QString readStoredPassword()
{
    return platform::GetSetting(SettingsApp, QStringLiteral("System"), QStringLiteral("3VEzeded"));
}

void writeStoredPassword(const QString& stored)
{
    platform::SaveSetting(SettingsApp, QStringLiteral("System"), QStringLiteral("3VEzeded"), stored);
}

} // namespace core
