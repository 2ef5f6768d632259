/*
 * Checks the settings store through Registry, which reads and writes typed values below a root and
 * a path, and through KeyStore, which it rests on. The fixture gives the tests their settings
 * folder, and Make returns an object for one fixed path there. Some tests then replace or block
 * the store's file, to show that reads fall back to their defaults and that damaged contents stay
 * as they are.
 */
#include <gtest/gtest.h>

#include "ErrorInfo.h"
#include "KeyStore.h"
#include "Registry.h"
#include "TempDir.h"

using namespace Kelo;

namespace {

class RegistryStore : public ::testing::Test {
protected:
    // Two objects made here share no state but the store, so what one writes the other can only
    // learn from there.
    Registry Make() {
        Registry r;
        r.Path("Software\\Quorvant\\Test");
        return r;
    }
    // gtest builds the fixture anew for each test, so this member is made before the test body and
    // destroyed after it.
    TestSupport::IsolatedSettings mSettings;
};

} // namespace

TEST_F(RegistryStore, Root) {
    Registry r;
    EXPECT_EQ(r.Root(), HKEY_CURRENT_USER);
}

TEST_F(RegistryStore, TypedValues) {
    Registry r = Make();
    // Written past Registry, to put a text and a binary value where ReadLong will look: the text
    // "12" converts to 12, the binary one gives the default.
    KeyStore::SetValue(HKEY_CURRENT_USER, "Software\\Quorvant\\Test\\S", {"sz", REG_SZ, "12", 0});
    KeyStore::SetValue(HKEY_CURRENT_USER, "Software\\Quorvant\\Test\\S",
                       {"bin", REG_BINARY, "\x01", 0});
    r.WriteLong("S", "dw", 7);
    r.WriteLong("S", "five", 5);
    r.WriteBoolean("S", "flag", true);
    r.WriteDouble("S", "d", 1234.5678);
    r.WriteString("S", "text", "h\xe9llo \"q\" \\ \n");

    EXPECT_EQ(r.ReadLong("S", "sz", 0), 12);
    EXPECT_EQ(r.ReadLong("S", "dw", 0), 7);
    EXPECT_EQ(r.ReadLong("S", "bin", 99), 99);
    EXPECT_EQ(r.ReadString("S", "five", ""), "5");
    // True is stored as the number -1, not 1.
    EXPECT_EQ(r.ReadLong("S", "flag", 0), -1);
    EXPECT_TRUE(r.ReadBoolean("S", "flag", false));
    EXPECT_EQ(r.ReadDouble("S", "d", 0), 1234.5678);
    EXPECT_EQ(r.ReadString("S", "text", ""), "h\xe9llo \"q\" \\ \n");
    EXPECT_EQ(r.ReadString("Missing", "x", "def"), "def");
    EXPECT_EQ(r.ReadLong("S", "missing", -3), -3);
    // Names ignore case.
    EXPECT_EQ(r.ReadLong("s", "DW", 0), 7);
}

TEST_F(RegistryStore, EnumerationAndDelete) {
    Registry r = Make();
    // A missing key and a key without subkeys, as further down, both give no value rather than an
    // empty list.
    EXPECT_FALSE(r.ReadAllSubKeys("a").has_value());
    // One write makes the whole chain of keys; listing "a" later names only its direct children, b
    // and e.
    r.WriteLong("a\\b\\c\\d", "v", 1);
    r.WriteLong("a\\b", "w", 2);
    r.WriteLong("a\\e", "x", 3);
    EXPECT_EQ(r.ReadAllSubKeys("a").value(), (std::vector<std::string>{"b", "e"}));
    EXPECT_EQ(r.ReadAllValueNames("a\\b").value(), std::vector<std::string>{"w"});
    EXPECT_FALSE(r.ReadAllSubKeys("a\\b\\c\\d").has_value());

    r.DeleteSection("a");
    EXPECT_FALSE(KeyStore::KeyExists(HKEY_CURRENT_USER, "Software\\Quorvant\\Test\\a"));
    // Deleting "a" takes the keys below it along, so the deepest value reads as its default.
    EXPECT_EQ(r.ReadLong("a\\b\\c\\d", "v", 0), 0);

    r.DeleteSection("missing");
    EXPECT_TRUE(KeyStore::KeyExists(HKEY_CURRENT_USER, "Software\\Quorvant\\Test"));

    // An empty name would be the whole settings key: nothing is deleted.
    r.WriteLong("keep", "v", 1);
    r.DeleteSection("");
    EXPECT_EQ(r.ReadLong("keep", "v", 0), 1);
}

TEST_F(RegistryStore, SurvivesARestart) {
    Make().WriteString("frmMain", "Left", "100");
    // A fresh object reads the file again, as a new run of the program would.
    Registry again = Make();
    EXPECT_EQ(again.ReadLong("FRMMAIN", "left", 0), 100);
}

TEST_F(RegistryStore, DamagedFileIsNeverOverwritten) {
    std::string file = KeyStore::RootFile(HKEY_CURRENT_USER);
    Registry r = Make();
    r.WriteLong("S", "v", 1);
    std::string good = TestSupport::ReadAll(file);

    // The last text is built with its length of 3, as its leading zero byte would otherwise end it
    // at once.
    for (const std::string &bad :
         {std::string("not ours at all\n"), good.substr(0, good.size() - 3), // cut short
          std::string("\x00\x01\x02", 3)}) {
        TestSupport::WriteAll(file, bad);
        EXPECT_EQ(r.ReadLong("S", "v", -1), -1);
        EXPECT_FALSE(r.ReadAllSubKeys("").has_value());
        try {
            r.WriteLong("S", "v", 2);
            FAIL() << "a damaged store was written over";
        } catch (const ErrorInfo &e) {
            EXPECT_NE(e.Description.find("damaged"), std::string::npos);
        }
        // Deleting would rewrite the file too, so it has to fail just as the write does.
        EXPECT_THROW(r.DeleteSection("S"), ErrorInfo);
        EXPECT_EQ(TestSupport::ReadAll(file), bad);
    }

    TestSupport::WriteAll(file, ""); // an empty file is an empty store
    r.WriteLong("S", "v", 3);
    EXPECT_EQ(r.ReadLong("S", "v", 0), 3);
}

TEST_F(RegistryStore, AStoreThatCannotBeMadeIsNeitherReadNorReported) {
    // The store's folder would have to be made below a plain file.
    TestSupport::WriteAll(mSettings.Dir() / "plain", "x");
    TestSupport::ScopedEnv dir("SORVANE_KEYSTORE_DIR", mSettings.Dir() / "plain/store");
    Registry r = Make();
    EXPECT_NO_THROW(r.WriteLong("S", "v", 1));
    EXPECT_NO_THROW(r.DeleteSection("S"));
    EXPECT_EQ(r.ReadLong("S", "v", -1), -1);
    EXPECT_FALSE(r.ReadAllSubKeys("").has_value());
}

TEST_F(RegistryStore, MachineRootIsReadOnly) {
    TestSupport::ScopedEnv machine("SORVANE_KEYSTORE_MACHINE_DIR",
                                   (mSettings.Dir().Path() / "machine").string());
    Registry r;
    r.Root(HKEY_LOCAL_MACHINE);
    r.Path("Software\\X");
    // The write raises no error, yet the value is not there afterwards and the read gives its
    // default.
    r.WriteLong("S", "v", 1);
    EXPECT_EQ(r.ReadLong("S", "v", 0), 0);
}
