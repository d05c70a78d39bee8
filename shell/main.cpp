#include "common/app/application.h"

int main(int argc, char* argv[]) {
    TZelmotApplication application(argc, argv);
    return 0;
}
