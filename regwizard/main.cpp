#include "CWizardApp.h"

int main(int argc, char **argv) {
    RegisterKelo::theApp.InitInstance(argc, argv);
    return 0;
}
