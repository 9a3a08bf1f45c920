#pragma once

#include <QString>

// The program password as it is stored: "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in
// base64), never the clear text. Older stores hold the scrambled clear text instead; it is still
// accepted and replaced by a hash after the next good login.
namespace core
{

inline constexpr int PasswordIterations = 600000;

// A new stored form of the clear password, with a fresh random salt.
QString hashPassword(const QString& clear);
// Whether the typed text is the password the stored value stands for. A stored value that cannot be
// read matches nothing.
bool checkPassword(const QString& typed, const QString& stored);
// Whether the stored value should be replaced by a new hash (an old scrambled value, or fewer
// iterations than are used now).
bool needsRehash(const QString& stored);

// The stored value in the settings store (section "System", key "3VEzeded"); "" when there is none.
QString readStoredPassword();
void writeStoredPassword(const QString& stored);

} // namespace core
