        .text
        addi x2, x2, -16
        sw x1, 12(x2)
        sw x8, 8(x2)
        addi x8, x2, 16
        lui x10, 0x12345
        addi x10, x10, 0x678
        auipc x13, 426023
        sltu x14, x5, x27
        lw x8, 8(x2)
        lw x1, 12(x2)
        addi x2, x2, 16
        jalr x0, 0(x1)
